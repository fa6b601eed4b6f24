// The survey figures of hand-checked polygons, built directly: every figure a surveyor would
// check by hand, and the traverse closure and compass-rule adjustment.
#include "geometry/survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "case_name.h"
#include "polygon_of.h"

namespace geometry {
namespace {

// `legs`: the vertices after the first came from legs, as a traverse file's do.
Polygon Build(const std::vector<Point>& points, bool legs = false) {
  return PolygonOf(points, legs);
}

struct FigureCase {
  const char* name;
  std::vector<Point> points;
  double area;
  double perimeter;
  bool clockwise;
  Point centroid;
  double closing_length;
  double closing_azimuth;
  std::vector<EdgePair> crossings;
  NoCentroid no_centroid = NoCentroid::kNone;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
  *os << c.name;
}

class Figures : public testing::TestWithParam<FigureCase> {};

TEST_P(Figures, AreThoseWorkedByHand) {
  const FigureCase& c = GetParam();
  Survey survey;
  SurveyPolygon(Build(c.points), {}, survey);
  EXPECT_EQ(survey.area.value, c.area);
  EXPECT_DOUBLE_EQ(survey.perimeter.value, c.perimeter);
  EXPECT_EQ(survey.has_orientation, c.area != 0);
  if (c.area != 0) {
    EXPECT_EQ(survey.clockwise, c.clockwise);
  }
  EXPECT_EQ(survey.no_centroid, c.no_centroid);
  if (c.no_centroid == NoCentroid::kNone) {
    EXPECT_NEAR(survey.centroid_x.value, c.centroid.x, 1e-15);
    EXPECT_NEAR(survey.centroid_y.value, c.centroid.y, 1e-15);
  }
  const Edge& closing = survey.edges[EdgeCount(survey) - 1];
  EXPECT_EQ(closing.length.value, c.closing_length);
  EXPECT_NEAR(closing.azimuth, c.closing_azimuth, 1e-12);
  ASSERT_EQ(survey.crossing_count, static_cast<std::int32_t>(c.crossings.size()));
  for (std::size_t i = 0; i < c.crossings.size(); ++i) {
    EXPECT_EQ(survey.crossings[i].first, c.crossings[i].first);
    EXPECT_EQ(survey.crossings[i].second, c.crossings[i].second);
  }
  EXPECT_FALSE(survey.is_traverse);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, Figures,
    testing::Values(
        FigureCase{"Triangle345",
                   {{0, 0}, {4, 0}, {4, 3}},
                   6,
                   12,
                   false,
                   {8.0 / 3, 1},
                   5,
                   180 + 53.13010235415598,
                   {}},
        FigureCase{"UnitSquareClockwise",
                   {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                   1,
                   4,
                   true,
                   {0.5, 0.5},
                   1,
                   270,
                   {}},
        FigureCase{"UnitSquareCounterClockwise",
                   {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                   1,
                   4,
                   false,
                   {0.5, 0.5},
                   1,
                   180,
                   {}},
        // The two lobes cancel: no area, so neither a centroid nor an orientation.
        FigureCase{"BowTie",
                   {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
                   0,
                   4 + 4 * std::sqrt(2.0),
                   false,
                   {0, 0},
                   2,
                   180,
                   {{0, 2}},
                   NoCentroid::kZeroArea},
        // The repeated vertex makes an edge of no length, which neither counts nor crosses.
        FigureCase{"RepeatedVertex",
                   {{0, 0}, {4, 0}, {4, 0}, {4, 3}},
                   6,
                   12,
                   false,
                   {8.0 / 3, 1},
                   5,
                   180 + 53.13010235415598,
                   {}},
        // The spike runs back down its own edge to (4, 1), from where the closing edge leaves.
        FigureCase{"SpikeTouchingItself",
                   {{0, 0}, {4, 0}, {4, 3}, {4, 1}},
                   2,
                   4 + 3 + 2 + std::sqrt(17.0),
                   false,
                   {8.0 / 3, 1.0 / 3},
                   std::sqrt(17.0),
                   180 + 75.96375653207353,
                   {{1, 2}, {1, 3}}}),
    CaseName());

// Lobes of 50 and 45 in opposite senses: the moments put the centre of the net area 5 at
// (110/3, 19/3), far right of a polygon that ends at x = 10. It has an orientation, no centroid.
TEST(SurveyCentroid, OfLoopsThatCancelFallsOutsideTheBoxAndIsRefused) {
  Survey survey;
  SurveyPolygon(Build({{0, 0}, {10, 10}, {10, 0}, {0, 9}}), {}, survey);
  EXPECT_EQ(survey.area.value, 5);
  EXPECT_TRUE(survey.has_orientation);
  EXPECT_TRUE(survey.clockwise);
  EXPECT_EQ(survey.no_centroid, NoCentroid::kOutsideBounds);
}

// An edge of no length has no direction: no azimuth, however its neighbours run.
TEST(SurveyEdges, OfNoLengthHaveNoDirection) {
  Survey survey;
  SurveyPolygon(Build({{0, 0}, {4, 0}, {4, 0}, {4, 3}}), {}, survey);
  EXPECT_TRUE(survey.edges[0].has_direction);
  EXPECT_FALSE(survey.edges[1].has_direction);
  EXPECT_EQ(survey.edges[1].length.value, 0);
}

// Between 0 and -0 the box keeps the first met, on every build.
TEST(SurveyEdges, BoundingBoxChoosesBetweenTheZerosByOrder) {
  Survey survey;
  SurveyPolygon(Build({{0, 0.07}, {-0.0, -0.06}, {0.106, -0.149}, {-0.0, -0.0}}), {}, survey);
  EXPECT_FALSE(std::signbit(survey.min_x));
  SurveyPolygon(Build({{-0.0, 0.07}, {0, -0.06}, {0.106, -0.149}}), {}, survey);
  EXPECT_TRUE(std::signbit(survey.min_x));
}

TEST(SurveyEdges, RunFromEachVertexToTheNextAndCloseBackToTheFirst) {
  Survey survey;
  SurveyPolygon(Build({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), {}, survey);
  const double azimuths[] = {0, 90, 180, 270};
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(survey.edges[i].from, i);
    EXPECT_EQ(survey.edges[i].to, (i + 1) % 4);
    EXPECT_EQ(survey.edges[i].length.value, 10);
    EXPECT_EQ(survey.edges[i].azimuth, azimuths[i]);
  }
  EXPECT_EQ(survey.min_x, 0);
  EXPECT_EQ(survey.max_y, 10);
}

TEST(SurveyTraverse, ThatReturnsExactlyIsClosedExactly) {
  Survey survey;
  SurveyPolygon(Build({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, true), {.adjust = true},
                survey);
  ASSERT_TRUE(survey.is_traverse);
  EXPECT_EQ(survey.traverse.legs_length.value, 40);
  EXPECT_EQ(survey.traverse.misclosure.value, 0);
  EXPECT_TRUE(survey.traverse.closed_exactly);
  EXPECT_EQ(survey.traverse.adjusted_area.value, 100);
}

// Legs of 100, 100, 96 and 97 end at (3, 4): a misclosure of 5 and 1:393 / 5 rounded, 1:79.
// The compass rule moves each point back by (3, 4) times the share of 393 travelled to it.
TEST(SurveyTraverse, WithAMisclosureGivesItsPrecisionAndAdjustment) {
  Survey survey;
  SurveyPolygon(Build({{0, 0}, {0, 100}, {100, 100}, {100, 4}, {3, 4}}, true), {.adjust = true},
                survey);
  const Traverse& traverse = survey.traverse;
  ASSERT_TRUE(survey.is_traverse);
  EXPECT_EQ(traverse.legs_length.value, 393);
  EXPECT_EQ(traverse.misclosure.value, 5);
  EXPECT_FALSE(traverse.closed_exactly);
  EXPECT_EQ(traverse.precision.value, 79);
  const double travelled[] = {0, 100, 200, 296, 393};
  const Point entered[] = {{0, 0}, {0, 100}, {100, 100}, {100, 4}, {3, 4}};
  for (int i = 0; i < 5; ++i) {
    const Point& moved = traverse.adjusted_polygon.Vertex(i);
    EXPECT_NEAR(moved.x, entered[i].x - 3 * travelled[i] / 393, 1e-13) << "vertex " << i;
    EXPECT_NEAR(moved.y, entered[i].y - 4 * travelled[i] / 393, 1e-13) << "vertex " << i;
  }
  EXPECT_EQ(traverse.adjusted_polygon.Vertex(4).x, 0);
  EXPECT_EQ(traverse.adjusted_polygon.Vertex(4).y, 0);
}

// How a traverse closes: by default its legs leave the closing one out and nothing is a
// misclosure; with `closed` (or `adjust`) the gap is one, to the nearest 1:n, and a gap within
// the legs' rounding noise is no gap and no edge.
struct ClosureCase {
  const char* name;
  std::vector<Point> legs;  // distance, azimuth: walked from the origin with the traverse step
  SurveyRequest request;
  bool closed;
  bool closed_exactly;
  double misclosure;
  double precision;
  std::int32_t edges;
};

void PrintTo(const ClosureCase& c, std::ostream* os) {
  *os << c.name;
}

class Closure : public testing::TestWithParam<ClosureCase> {};

TEST_P(Closure, FollowsWhatTheLegsInclude) {
  const ClosureCase& c = GetParam();
  Polygon walked;
  walked.AddPoint({0, 0});
  for (const Point& leg : c.legs) walked.AddLeg(leg.x, leg.y);
  Survey survey;
  SurveyPolygon(walked, c.request, survey);
  ASSERT_TRUE(survey.is_traverse);
  EXPECT_EQ(survey.traverse.closed, c.closed);
  EXPECT_EQ(survey.traverse.closed_exactly, c.closed_exactly);
  EXPECT_NEAR(survey.traverse.misclosure.value, c.misclosure, 1e-12);
  EXPECT_EQ(survey.traverse.precision.value, c.precision);
  EXPECT_EQ(survey.edge_count, c.edges);
  EXPECT_EQ(survey.polygon.VertexCount(), static_cast<std::int32_t>(c.legs.size()) + 1);
}

const std::vector<Point> kSquareLegs = {{10, 0}, {10, 90}, {10, 180}, {10, 270}};
const std::vector<Point> kShortLastLeg = {{10, 0}, {10, 90}, {10, 180}, {9, 270}};

INSTANTIATE_TEST_SUITE_P(
    Traverses, Closure,
    testing::Values(
        ClosureCase{"LastLegLeftOut", {{10, 90}, {10, 0}, {10, 270}}, {}, false, false, 0, 0, 4},
        ClosureCase{"ShortLegLeftOut", kShortLastLeg, {}, false, false, 0, 0, 5},
        // The sines of the traverse step leave the return a hair off the origin: noise.
        ClosureCase{"SquareReturns", kSquareLegs, {.closed = true}, true, true, 0, 0, 4},
        ClosureCase{"SquareAdjusted", kSquareLegs, {.adjust = true}, true, true, 0, 0, 4},
        // 39 / 1.000000000000001 rounds to 39, where rounding down gave 38.
        ClosureCase{"OneUnitShort", kShortLastLeg, {.closed = true}, true, false, 1, 39, 5},
        ClosureCase{"AdjustImpliesClosed", kShortLastLeg, {.adjust = true}, true, false, 1, 39, 5}),
    CaseName());

TEST(SurveyTraverse, NeedsEveryVertexAfterTheFirstFromALeg) {
  Polygon mixed = Build({{0, 0}, {0, 10}}, true);
  mixed.AddPoint({10, 10});
  Survey survey;
  SurveyPolygon(mixed, {}, survey);
  EXPECT_FALSE(survey.is_traverse);
}

// Square metres, hectares, square feet and acres of one area in each unit.
struct UnitCase {
  const char* name;
  Unit unit;
  std::vector<Point> points;
  double m2, ha, ft2, acres;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
  *os << c.name;
}

class Units : public testing::TestWithParam<UnitCase> {};

TEST_P(Units, ConvertTheAreaOnce) {
  const UnitCase& c = GetParam();
  Survey survey;
  SurveyPolygon(Build(c.points), {.unit = c.unit}, survey);
  EXPECT_DOUBLE_EQ(survey.area_m2.value, c.m2);
  EXPECT_DOUBLE_EQ(survey.area_ha.value, c.ha);
  EXPECT_DOUBLE_EQ(survey.area_ft2.value, c.ft2);
  EXPECT_DOUBLE_EQ(survey.area_acres.value, c.acres);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Units,
    testing::Values(UnitCase{"HectareInMetres",
                             Unit::kMetre,
                             {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                             10000,
                             1,
                             10000 / 0.09290304,
                             10000 / 0.09290304 / 43560},
                    // An acre is 43,560 square feet of whichever foot the coordinates use.
                    UnitCase{"AcreInFeet",
                             Unit::kFoot,
                             {{0, 0}, {43560, 0}, {43560, 1}, {0, 1}},
                             43560 * 0.09290304,
                             43560 * 0.09290304 / 10000,
                             43560,
                             1},
                    UnitCase{"AcreInSurveyFeet",
                             Unit::kSurveyFoot,
                             {{0, 0}, {43560, 0}, {43560, 1}, {0, 1}},
                             43560 * 1440000.0 / 15499969,
                             43560 * 1440000.0 / 15499969 / 10000,
                             43560,
                             1}),
    CaseName());

// Coordinates near the end of the double range: the figures that do not fit are flagged, the
// others still given, and nothing stops the program.
TEST(SurveyRange, FlagsTheFiguresBeyondTheDoubleRange) {
  Survey survey;
  SurveyPolygon(Build({{-1e308, 0}, {1e308, 0}, {1e308, 1e308}}), {.unit = Unit::kMetre}, survey);
  EXPECT_TRUE(survey.area.overflow);
  EXPECT_TRUE(survey.area_m2.overflow);
  EXPECT_TRUE(survey.area_acres.overflow);
  EXPECT_TRUE(survey.perimeter.overflow);
  EXPECT_TRUE(survey.edges[0].length.overflow);
  EXPECT_TRUE(survey.edges[2].length.overflow);
  EXPECT_FALSE(survey.edges[1].length.overflow);
  EXPECT_EQ(survey.edges[1].length.value, 1e308);
  EXPECT_FALSE(survey.clockwise);  // the wider sum still tells the direction
  EXPECT_FALSE(survey.centroid_x.overflow);
}

}  // namespace
}  // namespace geometry
