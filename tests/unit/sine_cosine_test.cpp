// The sine and cosine of a double argument, which skip the widening through the extended type:
// the same bits as of the double widened, across the cases the widening treats apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "extended/extended.h"

namespace extended {
namespace {

bool SameBits(Extended a, Extended b) {
  SoftExtended x = BitsOf(a), y = BitsOf(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

TEST(SineAndCosineOfDouble, GivesTheBitsOfTheWidenedArgument) {
  const double kCases[] = {
      0.0,
      -0.0,
      std::numeric_limits<double>::denorm_min(),  // widened to a normal extended value
      -2.2250738585072009e-308,                   // the largest negative subnormal
      1e-10,                                      // below 2^-32: the argument itself and 1
      0.7853981633974483,                         // next to pi/4, where the octants meet
      -1.5707963267948966,                        // next to -pi/2
      6.283185307179586,
      123.456,
      -1e18,
      9.2233720368547758e18,  // 2^63: beyond the reduction, 0 for both
      1.7976931348623157e308,
  };
  for (double radians : kCases) {
    SineCosine of_double = SineAndCosine(radians);
    SineCosine of_widened = SineAndCosine(Extended(radians));
    EXPECT_TRUE(SameBits(of_double.sine, of_widened.sine)) << radians;
    EXPECT_TRUE(SameBits(of_double.cosine, of_widened.cosine)) << radians;
  }
}

}  // namespace
}  // namespace extended
