// The traverse step on the bare doubles: what the three printed decimals of an echo line hide.
#include "polygon/traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace polygon {
namespace {

// A leg of 10 along a quadrant direction from the origin. Along the axis the result is exact;
// across it stays the residue 10 cos(r) or 10 sin(r) of the radian value r, which is the
// double nearest to the extended product azimuth x pi/180, not the exact quadrant angle. The
// residues below are 10 times the distance from r to the true multiple of pi/2; the hardware
// sine reduces by its own 66-bit pi, so they are checked to 0.1 percent.
struct QuadrantCase {
  double azimuth;
  double x, y;
};

void PrintTo(const QuadrantCase& c, std::ostream* os) {
  *os << "azimuth " << c.azimuth;
}

void ExpectCoordinate(double actual, double expected) {
  if (std::fabs(expected) < 1e-10 && expected != 0) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-3);
  } else {
    EXPECT_EQ(actual, expected);
  }
}

class QuadrantLeg : public testing::TestWithParam<QuadrantCase> {};

TEST_P(QuadrantLeg, IsExactAlongTheAxisAndLeavesTheResidueAcrossIt) {
  const QuadrantCase& c = GetParam();
  Point next = TraverseStep(10.0, c.azimuth, Point{0.0, 0.0});
  ExpectCoordinate(next.x, c.x);
  ExpectCoordinate(next.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Azimuths, QuadrantLeg,
    testing::Values(QuadrantCase{0, 0.0, 10.0}, QuadrantCase{90, 10.0, 6.123233995736766e-16},
                    QuadrantCase{180, 1.2246467991473533e-15, -10.0},
                    QuadrantCase{270, -10.0, -1.8369701987210296e-15},
                    QuadrantCase{360, -2.4492935982947065e-15, 10.0},
                    QuadrantCase{-90, -10.0, 6.123233995736766e-16},
                    // 2790 x pi/180 formed in extended precision rounds to just above 31 pi/2;
                    // the product of two doubles would round below it, with a negative cosine.
                    QuadrantCase{2790, -10.0, 3.430867979522354e-14}),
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
}  // namespace polygon
