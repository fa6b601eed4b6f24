// The exact orientation test: hand-checked signs where a plain double determinant gets the sign
// wrong, overflows or underflows, and a seeded comparison with the determinant worked out in
// GMP rationals.
#include "geometry/orientation.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <random>
#include <string>

namespace geometry {
namespace {

int NaiveOrientation(Point a, Point b, Point c) {
  double d = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return (d > 0) - (d < 0);
}

int ExactOrientation(Point a, Point b, Point c) {
  mpq_class d = (mpq_class(b.x) - a.x) * (mpq_class(c.y) - a.y) -
                (mpq_class(b.y) - a.y) * (mpq_class(c.x) - a.x);
  return sgn(d);
}

std::string Show(Point a, Point b, Point c) {
  char text[200];
  std::snprintf(text, sizeof text, "(%a, %a) (%a, %a) (%a, %a)", a.x, a.y, b.x, b.y, c.x, c.y);
  return text;
}

struct SignCase {
  const char* name;
  Point a, b, c;
  int sign;
};

constexpr double kMax = DBL_MAX;
constexpr double kTiny = 0x1p-1074;

TEST(Orientation, DecidesTheSignExactly) {
  const SignCase cases[] = {
      {"counter-clockwise", {0, 0}, {1, 0}, {0, 1}, 1},
      {"clockwise", {0, 0}, {0, 1}, {1, 0}, -1},
      {"on one line", {0, 0}, {1, 1}, {3, 3}, 0},
      {"coincident points", {2, 5}, {2, 5}, {7, 1}, 0},
      // c rounded from a point on the line through a and b: off it by a fraction of a unit.
      {"a hair left, the plain determinant says on the line",
       {0x1.047d94c7ad9b6p-1, 0x1.cc159d51e8d3p-1},
       {-0x1.7e8924e0cc977p+9, 0x1.87e9c5f2f38e1p+9},
       {-0x1.ae9571dfead0ap+6, 0x1.be04205a6f2dp+6},
       1},
      {"a hair right, the plain determinant says on the line",
       {-0x1.c795a8b7f808ap-1, 0x1.5480e77a343a8p-1},
       {0x1.90c2ae95d3d35p+9, -0x1.e5af119c683a4p+8},
       {0x1.1f952d0ad99cap+9, -0x1.5c7cd35ca2288p+8},
       -1},
      {"a hair left, the plain determinant says right",
       {0x1.05e206c14adaap-1, 0x1.89fd3f3af7bep-3},
       {-0x1.9a04a798ff0e6p+7, -0x1.7ef14c0de04bcp+8},
       {-0x1.5508504864e36p+7, -0x1.3ea3f19c6f102p+8},
       1},
      // At the ends of the range the differences and products overflow in doubles.
      {"the whole range, below the diagonal", {-kMax, -kMax}, {kMax, kMax}, {kMax, kMax / 2}, -1},
      {"the whole range, on the diagonal", {-kMax, -kMax}, {kMax, kMax}, {0, 0}, 0},
      {"the whole range, above the diagonal", {-kMax, -kMax}, {kMax, kMax}, {-kMax, 0}, 1},
      // Among the denormals the products underflow to zero in doubles.
      {"smallest steps, counter-clockwise", {0, 0}, {kTiny, 0}, {0, kTiny}, 1},
      {"smallest steps, clockwise", {kTiny, kTiny}, {0, 0}, {0, 2 * kTiny}, -1},
      {"smallest steps, on one line", {0, 0}, {kTiny, 3 * kTiny}, {2 * kTiny, 6 * kTiny}, 0},
      {"huge and tiny together", {kMax, kTiny}, {-kMax, kTiny}, {0, 2 * kTiny}, -1},
  };
  for (const SignCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Orientation(c.a, c.b, c.c), c.sign);
    // The answer does not depend on which point comes first.
    EXPECT_EQ(Orientation(c.b, c.c, c.a), c.sign);
    EXPECT_EQ(Orientation(c.c, c.a, c.b), c.sign);
    EXPECT_EQ(Orientation(c.b, c.a, c.c), -c.sign);
  }
  // The near-collinear fixtures are the ones a plain double determinant gets wrong.
  for (const SignCase& c : cases) {
    if (std::string(c.name).find("a hair") == 0) {
      SCOPED_TRACE(c.name);
      EXPECT_NE(NaiveOrientation(c.a, c.b, c.c), c.sign);
    }
  }
}

// Triples of several kinds: small whole numbers (many on one line), points rounded from a
// line through two others, and each scaled by a power of two into the huge and the denormal
// range, where the scaling keeps the exact sign.
TEST(Orientation, AgreesWithRationalArithmeticOnSeededTriples) {
  std::mt19937_64 random(20261213);
  std::uniform_int_distribution<int> small(-3, 3);
  std::uniform_real_distribution<double> unit(-1, 1);
  // Whole numbers up to 3 scale exactly into either end of the range; the rounded points, up
  // to 1000, only by factors that keep them normal and finite.
  const double whole_scales[] = {1, 0x1p1020, 0x1p-1074, -0x1p900, 0x1p-600};
  const double line_scales[] = {1, -0x1p900, 0x1p-600};
  int mismatches = 0;
  for (int i = 0; i < 60000 && mismatches < 5; ++i) {
    Point p[3];
    double scale;
    if (i % 2 == 0) {
      for (Point& q : p)
        q = {static_cast<double>(small(random)), static_cast<double>(small(random))};
      scale = whole_scales[(i / 2) % 5];
    } else {
      p[0] = {unit(random), unit(random)};
      p[1] = {unit(random) * 1e3, unit(random) * 1e3};
      double t = unit(random);
      p[2] = {p[0].x + t * (p[1].x - p[0].x), p[0].y + t * (p[1].y - p[0].y)};
      scale = line_scales[(i / 2) % 3];
    }
    for (Point& q : p) q = {q.x * scale, q.y * scale};
    int expected = ExactOrientation(p[0], p[1], p[2]);
    if (Orientation(p[0], p[1], p[2]) != expected) {
      ++mismatches;
      ADD_FAILURE() << Show(p[0], p[1], p[2]) << " expected " << expected;
    }
  }
}

}  // namespace
}  // namespace geometry
