// The traverse step on the bare doubles: what the three printed decimals of an echo line hide.
#include "geometry/traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <string>

namespace geometry {
namespace {

// A leg of 10 along a quadrant direction from the origin. Along the axis the result is exact;
// across it stays the residue 10 sin(d), where d = r - k pi/2 is what is left of the radian
// value r (the double nearest the extended product azimuth x pi/180, not the exact quadrant
// angle) once the sine has reduced it by its 66-bit pi, 0xC90FDAA22168C234C x 2^-66, as the
// x87 unit does. The residues below are that d worked out in exact rational arithmetic, times
// 10, rounded to 64 bits and then to a double; they are also what this machine's x87 gives.
struct QuadrantCase {
  double azimuth;
  double x, y;
};

void PrintTo(const QuadrantCase& c, std::ostream* os) {
  *os << "azimuth " << c.azimuth;
}

class QuadrantLeg : public testing::TestWithParam<QuadrantCase> {};

TEST_P(QuadrantLeg, IsExactAlongTheAxisAndLeavesTheResidueAcrossIt) {
  const QuadrantCase& c = GetParam();
  Point next = TraverseStep(10.0, c.azimuth, Point{0.0, 0.0});
  EXPECT_EQ(next.x, c.x) << std::hexfloat << next.x;
  EXPECT_EQ(next.y, c.y) << std::hexfloat << next.y;
}

INSTANTIATE_TEST_SUITE_P(
    Azimuths, QuadrantLeg,
    testing::Values(QuadrantCase{0, 0.0, 10.0}, QuadrantCase{90, 10.0, 0x1.60f8p-51},
                    QuadrantCase{180, 0x1.60f8p-50, -10.0}, QuadrantCase{270, -10.0, -0x1.08bap-49},
                    QuadrantCase{360, -0x1.60f8p-49, 10.0}, QuadrantCase{-90, -10.0, 0x1.60f8p-51},
                    // 2790 x pi/180 formed in extended precision rounds to just above 31 pi/2;
                    // the product of two doubles would round below it, with a negative cosine.
                    QuadrantCase{2790, -10.0, 0x1.3507ep-45}),
    [](const testing::TestParamInfo<QuadrantCase>& info) {
      std::string name = "Azimuth" + std::to_string(static_cast<int>(info.param.azimuth));
      return name[7] == '-' ? name.replace(7, 1, "Minus") : name;
    });

TEST(TraverseStep, AddsTheLegToThePreviousVertex) {
  Point next = TraverseStep(2.5, 0.0, Point{-3.0, 7.25});
  EXPECT_EQ(next.x, -3.0);
  EXPECT_EQ(next.y, 9.75);
}

// 5.2846029059076024e20 degrees is exactly 2^63 radians once rounded; the double below it gives
// 2^63 - 1024 radians, still within the hardware's range.
constexpr double kAzimuthOf2To63Radians = 5.2846029059076024e+20;
constexpr double kAzimuthJustBelow = 5.284602905907602e+20;

TEST(TraverseStep, AngleOf2To63RadiansOrMoreLeavesThePointWhereItWas) {
  for (double azimuth : {kAzimuthOf2To63Radians, -kAzimuthOf2To63Radians, 1e300, -1e300}) {
    Point next = TraverseStep(10.0, azimuth, Point{3.0, 4.0});
    EXPECT_EQ(next.x, 3.0) << azimuth;
    EXPECT_EQ(next.y, 4.0) << azimuth;
  }
}

TEST(TraverseStep, AngleJustBelow2To63RadiansStillMovesTheFullDistance) {
  Point next = TraverseStep(10.0, kAzimuthJustBelow, Point{3.0, 4.0});
  EXPECT_NEAR(std::hypot(next.x - 3.0, next.y - 4.0), 10.0, 1e-9);
}

}  // namespace
}  // namespace geometry
