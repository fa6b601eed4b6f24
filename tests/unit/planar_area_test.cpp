// The translation and the trapezoid sum on polygons built directly, where the printed area
// with its three decimals cannot show the difference; neither changes the polygon it is given.
#include "geometry/planar_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "case_name.h"
#include "polygon_of.h"

namespace geometry {
namespace {

Polygon Build(const std::vector<Point>& points) {
  return PolygonOf(points);
}

void ExpectVertices(const Polygon& polygon, const std::vector<Point>& expected) {
  ASSERT_EQ(polygon.VertexCount(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(polygon.Vertex(static_cast<std::int32_t>(i)).x, expected[i].x) << "vertex " << i;
    EXPECT_EQ(polygon.Vertex(static_cast<std::int32_t>(i)).y, expected[i].y) << "vertex " << i;
  }
}

TEST(NormalisePolygon, SubtractsTheSmallestXAndTheSmallestYFoundApart) {
  const Polygon polygon = Build({{5.0, 9.0}, {7.0, 3.0}, {4.0, 8.0}});
  ExpectVertices(NormalisePolygon(polygon), {{1.0, 6.0}, {3.0, 0.0}, {0.0, 5.0}});
  ExpectVertices(polygon, {{5.0, 9.0}, {7.0, 3.0}, {4.0, 8.0}});
}

// Map-grid coordinates: the sum is taken next to the origin, and the polygon keeps its own.
TEST(TrapezoidSum, LeavesItsPolygonAsItWas) {
  const Polygon polygon =
      Build({{452310.25, 5418720.5}, {452352.5, 5418720.5}, {452352.5, 5418700.0}});
  EXPECT_EQ(TrapezoidSum(polygon), 42.25 * 20.5 / 2);
  ExpectVertices(polygon, {{452310.25, 5418720.5}, {452352.5, 5418720.5}, {452352.5, 5418700.0}});
}

// The terms come in the order of the edges: last vertex to vertex 1 first, then 1 to 2, ...
struct SumCase : test_cases::Named {
  std::vector<Point> points;
  double sum;
};

class Trapezoids : public testing::TestWithParam<SumCase> {};

TEST_P(Trapezoids, RoundTheRunningSumToADoubleAfterEachAddition) {
  EXPECT_EQ(TrapezoidSum(Build(GetParam().points)), GetParam().sum);
}

const double kHalfUlpOfOne = std::ldexp(1.0, -53);

INSTANTIATE_TEST_SUITE_P(
    Rounding, Trapezoids,
    testing::Values(
        // Terms 1, 2^-53, 2^-53, -(1 + 2^-51). Each 2^-53 lands on a tie that rounds back to 1,
        // so the sum ends at -2^-51; an extended sum kept unrounded would end at -2^-52.
        SumCase{"StoredAfterEveryAddition",
                {{1.0, 1.0},
                 {1.0 + 2 * kHalfUlpOfOne, 0.0},
                 {1.0 + 4 * kHalfUlpOfOne, 1.0},
                 {0.0, 1.0}},
                -4 * kHalfUlpOfOne},
        // Terms 2^-53, then (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60, then two zeros. The 2^-60 kept by
        // the extended term lifts the sum off the tie to round up; a term rounded to a double
        // first would drop it and the tie would round to even, 1 + 2^-29.
        SumCase{"EachTermKeptInExtendedPrecision",
                {{2 * kHalfUlpOfOne, 0.0},
                 {1.0 + std::ldexp(1.0, -30) + 2 * kHalfUlpOfOne, 2.0 + std::ldexp(1.0, -29)},
                 {1.0 + std::ldexp(1.0, -30) + 2 * kHalfUlpOfOne, -1.0},
                 {0.0, 1.0}},
                1.0 + std::ldexp(1.0, -29) + 2 * kHalfUlpOfOne},
        // A clockwise square gives a positive sum, the same square counter-clockwise a
        // negative one.
        SumCase{"ClockwiseIsPositive", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100.0},
        SumCase{"CounterClockwiseIsNegative", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, -100.0}),
    CaseName());

}  // namespace
}  // namespace geometry
