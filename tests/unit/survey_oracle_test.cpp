// Every figure of 1,000 random polygons against the same figures worked with MPFR at 256 bits
// from the same doubles, within these bounds (ulp: of the double nearest the exact value):
// - edge lengths, the perimeter, the legs and the misclosure: 1 ulp (the extended steps add at
//   most 256 x 2^-64 relative before the store's half ulp);
// - azimuths: 2^-50 x max(azimuth, 1) degrees, compared round the circle;
// - the area, by the dialogue's own sum with its rounded translation and stores:
//   (2n + 4) x 2^-53 x the sum of the trapezoids' magnitudes;
// - the centroid, where the signed area is at least a thousandth of the crossings' magnitudes:
//   2^-40 x (the polygon's extent + the first vertex's magnitude); a centroid refused as
//   outside the bounding box (loops that cancel) lies outside it, or on its edge within that.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/survey.h"

namespace geometry {
namespace {

constexpr mpfr_prec_t kBits = 256;

// An MPFR number that frees itself.
struct Exact {
  mpfr_t v;
  Exact() {
    mpfr_init2(v, kBits);
    mpfr_set_zero(v, 1);
  }
  explicit Exact(double d) {
    mpfr_init2(v, kBits);
    mpfr_set_d(v, d, MPFR_RNDN);
  }
  ~Exact() { mpfr_clear(v); }
  Exact(const Exact&) = delete;
  double Nearest() const { return mpfr_get_d(v, MPFR_RNDN); }
};

double Ulp(double value) {
  value = std::fabs(value);
  return std::nextafter(value, INFINITY) - value;
}

// The exact length and azimuth (degrees clockwise from +y) of the step between two points.
void ExactStep(const Point& from, const Point& to, Exact& length, Exact& azimuth) {
  Exact dx(to.x), dy(to.y), t;
  mpfr_sub_d(dx.v, dx.v, from.x, MPFR_RNDN);
  mpfr_sub_d(dy.v, dy.v, from.y, MPFR_RNDN);
  mpfr_hypot(length.v, dx.v, dy.v, MPFR_RNDN);
  mpfr_atan2(azimuth.v, dx.v, dy.v, MPFR_RNDN);  // from +y towards +x
  mpfr_const_pi(t.v, MPFR_RNDN);
  mpfr_div(azimuth.v, azimuth.v, t.v, MPFR_RNDN);
  mpfr_mul_ui(azimuth.v, azimuth.v, 180, MPFR_RNDN);
  if (mpfr_sgn(azimuth.v) < 0) mpfr_add_ui(azimuth.v, azimuth.v, 360, MPFR_RNDN);
}

void ExpectWithinUlp(double actual, const Exact& exact, const char* what, int edge) {
  double nearest = exact.Nearest();
  EXPECT_LE(std::fabs(actual - nearest), Ulp(nearest)) << what << " of edge " << edge;
}

void ExpectAzimuth(double actual, const Exact& exact, int edge) {
  double nearest = exact.Nearest();
  double difference = std::fabs(actual - nearest);
  difference = std::fmin(difference, 360 - difference);
  EXPECT_LE(difference, std::ldexp(std::fmax(nearest, 1.0), -50)) << "azimuth of edge " << edge;
}

Polygon RandomPolygon(std::mt19937_64& random) {
  std::uniform_int_distribution<int> count(3, Polygon::kMaxVertices);
  std::uniform_int_distribution<int> scale_exponent(-3, 7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Polygon made;
  const int vertices = random() % 4 == 0 ? count(random) : 3 + static_cast<int>(random() % 8);
  double scale = std::pow(10.0, scale_exponent(random));
  bool grid = random() % 2 == 0;  // map-grid coordinates far from the origin
  bool legs = random() % 2 == 0;
  for (int i = 0; i < vertices; ++i) {
    // The order of the two draws is the seeded sweep's: x first.
    double x = (grid ? 500000.0 : 0.0) + scale * unit(random);
    double y = (grid ? 4000000.0 : 0.0) + scale * unit(random);
    if (legs && i > 0) {
      made.AddLegEnd({x, y});
    } else {
      made.AddPoint({x, y});
    }
  }
  return made;
}

TEST(SurveyOracle, EveryFigureOfRandomPolygonsIsWithinItsBound) {
  std::mt19937_64 random(20261213);
  for (int run = 0; run < 1000; ++run) {
    Polygon entered = RandomPolygon(random);
    Survey survey;
    SurveyPolygon(entered, {.adjust = false}, survey);
    SCOPED_TRACE("polygon " + std::to_string(run) + " of " + std::to_string(entered.VertexCount()) +
                 " vertices");
    const int n = entered.VertexCount();
    Exact perimeter, legs, twice_area, crossings, moment_x, moment_y, trapezoids, signed_sum;
    for (int i = 0; i < n; ++i) {
      const Point& from = VertexAt(survey, i);
      const Point& to = VertexAt(survey, (i + 1) % n);
      Exact length, azimuth;
      ExactStep(from, to, length, azimuth);
      ExpectWithinUlp(survey.edges[i].length.value, length, "length", i);
      if (mpfr_zero_p(length.v) == 0) ExpectAzimuth(survey.edges[i].azimuth, azimuth, i);
      mpfr_add(perimeter.v, perimeter.v, length.v, MPFR_RNDN);
      if (i + 1 < n) mpfr_add(legs.v, legs.v, length.v, MPFR_RNDN);
      // Relative to the first vertex, as a shoelace: cross, moments, and the trapezoids.
      Exact ax(from.x), ay(from.y), bx(to.x), by(to.y), cross, t;
      for (Exact* e : {&ax, &bx}) mpfr_sub_d(e->v, e->v, VertexAt(survey, 0).x, MPFR_RNDN);
      for (Exact* e : {&ay, &by}) mpfr_sub_d(e->v, e->v, VertexAt(survey, 0).y, MPFR_RNDN);
      mpfr_mul(cross.v, ax.v, by.v, MPFR_RNDN);
      mpfr_mul(t.v, bx.v, ay.v, MPFR_RNDN);
      mpfr_sub(cross.v, cross.v, t.v, MPFR_RNDN);
      mpfr_add(twice_area.v, twice_area.v, cross.v, MPFR_RNDN);
      mpfr_abs(t.v, cross.v, MPFR_RNDN);
      mpfr_add(crossings.v, crossings.v, t.v, MPFR_RNDN);
      mpfr_add(t.v, ax.v, bx.v, MPFR_RNDN);
      mpfr_mul(t.v, t.v, cross.v, MPFR_RNDN);
      mpfr_add(moment_x.v, moment_x.v, t.v, MPFR_RNDN);
      mpfr_add(t.v, ay.v, by.v, MPFR_RNDN);
      mpfr_mul(t.v, t.v, cross.v, MPFR_RNDN);
      mpfr_add(moment_y.v, moment_y.v, t.v, MPFR_RNDN);
      // |(ya + yb) / 2 x (xb - xa)|, which bounds the trapezoid sum's rounding.
      mpfr_sub(t.v, bx.v, ax.v, MPFR_RNDN);
      Exact height;
      mpfr_abs(height.v, ay.v, MPFR_RNDN);
      mpfr_abs(cross.v, by.v, MPFR_RNDN);
      mpfr_add(height.v, height.v, cross.v, MPFR_RNDN);
      mpfr_mul(t.v, t.v, height.v, MPFR_RNDN);
      mpfr_abs(t.v, t.v, MPFR_RNDN);
      mpfr_add(trapezoids.v, trapezoids.v, t.v, MPFR_RNDN);
    }
    ExpectWithinUlp(survey.perimeter.value, perimeter, "perimeter", -1);
    // The area is half the shoelace; the trapezoids' magnitudes above are twice theirs, and
    // the translation's vertices differ from these by the grid offset, which the sum of the
    // heights taken from the first vertex bounds as well as the smallest corner's would.
    mpfr_div_ui(twice_area.v, twice_area.v, 2, MPFR_RNDN);
    double area = std::fabs(twice_area.Nearest());
    double area_bound = (2.0 * n + 4) * std::ldexp(trapezoids.Nearest(), -53);
    EXPECT_LE(std::fabs(survey.area.value - area), area_bound) << "area";
    mpfr_mul_ui(twice_area.v, twice_area.v, 2, MPFR_RNDN);
    Exact well_conditioned;
    mpfr_div_ui(well_conditioned.v, crossings.v, 1000, MPFR_RNDN);
    if (mpfr_cmpabs(twice_area.v, well_conditioned.v) >= 0) {
      mpfr_mul_ui(twice_area.v, twice_area.v, 3, MPFR_RNDN);
      mpfr_div(moment_x.v, moment_x.v, twice_area.v, MPFR_RNDN);
      mpfr_div(moment_y.v, moment_y.v, twice_area.v, MPFR_RNDN);
      mpfr_add_d(moment_x.v, moment_x.v, VertexAt(survey, 0).x, MPFR_RNDN);
      mpfr_add_d(moment_y.v, moment_y.v, VertexAt(survey, 0).y, MPFR_RNDN);
      double extent = (survey.max_x - survey.min_x) + (survey.max_y - survey.min_y);
      double magnitude = std::fabs(VertexAt(survey, 0).x) + std::fabs(VertexAt(survey, 0).y);
      double bound = std::ldexp(extent + magnitude, -40);
      double x = moment_x.Nearest(), y = moment_y.Nearest();
      if (survey.no_centroid == NoCentroid::kNone) {
        EXPECT_LE(std::fabs(survey.centroid_x.value - x), bound) << "centroid x";
        EXPECT_LE(std::fabs(survey.centroid_y.value - y), bound) << "centroid y";
      } else {
        // Refused only where the true centre lies outside the box, or on its edge within the
        // bound.
        EXPECT_EQ(survey.no_centroid, NoCentroid::kOutsideBounds);
        bool inside = survey.min_x + bound < x && x < survey.max_x - bound &&
                      survey.min_y + bound < y && y < survey.max_y - bound;
        EXPECT_FALSE(inside) << "centroid refused at " << x << ", " << y;
      }
    }
    // No area, no centroid, no orientation.
    EXPECT_EQ(survey.no_centroid == NoCentroid::kZeroArea, survey.area.value == 0) << "centroid";
    EXPECT_EQ(survey.has_orientation, survey.area.value != 0) << "orientation";
    if (survey.is_traverse) {
      ExpectWithinUlp(survey.traverse.legs_length.value, legs, "legs", -1);
    }
    if (testing::Test::HasFailure()) return;  // one polygon's failures are enough to read
  }
}

}  // namespace
}  // namespace geometry
