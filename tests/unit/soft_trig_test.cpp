// The software sine and cosine: exact bits against values rounded independently from the
// exactly reduced argument, and agreement with the x87 instructions to one unit in the last
// place on hard cases, on a slice of the azimuths a user can type and on random radians.
#include "extended/soft_trig.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "case_name.h"
#include "unit/hardware_trig_comparison.h"

namespace extended {
namespace {

using trig_comparison::FromSoft;
using trig_comparison::SameBits;
using trig_comparison::ToSoft;
using trig_comparison::UnitsApart;

std::string Show(SoftExtended v) {
  char text[64];
  std::snprintf(text, sizeof text, "%La (%04X %016llX)", FromSoft(v), v.sign_exponent,
                static_cast<unsigned long long>(v.significand));
  return text;
}

// Expected values: sin and cos of x - q p/2, p being pi rounded to 66 bits and q the nearest
// whole number, worked out with 400-bit arithmetic and rounded to 64 bits, to nearest.
struct HardCase : test_cases::Named {
  long double radians;
  long double sine;
  long double cosine;
};

const HardCase kHardCases[] = {
    // The double nearest pi: the 66-bit pi leaves 1.2246063538223772582e-16, not the true
    // 1.2246467991473532e-16. Its half and quarter, where the octants meet.
    {"DoublePi", 0xc.90fdaa22168cp-2L, 0x8.d3p-56L, -1.0L},
    {"DoubleHalfPi", 0xc.90fdaa22168cp-3L, 1.0L, 0x8.d3p-57L},
    {"DoubleQuarterPi", 0xc.90fdaa22168cp-4L, 0xb.504f333f9de62f5p-4L, 0xb.504f333f9de6614p-4L},
    {"MinusDoubleThreeQuarterPi", -0x9.6cbe3f9990e9p-2L, -0xb.504f333f9de6932p-4L,
     -0xb.504f333f9de5fd6p-4L},
    // The extended values next to pi and pi/2: the remainder is a single unit of 2^-64 or so.
    {"ExtendedPi", 0xc.90fdaa22168c235p-2L, -0x8p-67L, -1.0L},
    {"ExtendedHalfPiBelow", 0xc.90fdaa22168c234p-3L, 1.0L, 0xcp-67L},
    // Radian values of azimuths 90, 270, -720 and 0.001 degrees as the traverse step forms them.
    {"Azimuth90", 0xc.90fdaa22168cp-3L, 1.0L, 0x8.d3p-57L},
    {"Azimuth270", 0x9.6cbe3f9990e9p-1L, -1.0L, -0xd.3c8p-56L},
    {"AzimuthMinus720", -0xc.90fdaa22168cp+0L, 0x8.d3p-54L, 1.0L},
    {"AzimuthThousandth", 0x9.268a908c9a3ap-19L, 0x9.268a908a9b6d49bp-19L, 0xf.fffffff5888e8dp-4L},
    // Azimuths 1.526 and 81.883 degrees, where the hardware's sine and cosine respectively are
    // a unit above the correctly rounded value.
    {"Azimuth1Point526", 0xd.a2ef7e6987d58p-9L, 0xd.a285d76ca100dd1p-9L, 0xf.fe8c1d931831d94p-4L},
    {"Azimuth81Point883", 0xb.6edaa2a8dc76p-3L, 0xf.d6f72a092f16332p-4L, 0x9.0956a269eea81aap-6L},
    {"One", 1.0L, 0xd.76aa47848677021p-4L, 0x8.a51407da8345c92p-4L},
    {"MinusTen", -10.0L, 0x8.b44f7af9a7a92cfp-4L, -0xd.6cd64486358f905p-4L},
    {"Million", 1e6L, -0xb.332592b46c28c7fp-5L, 0xe.fcefcc8369983cfp-4L},
    // Below 2^-32 the sine is the argument and the cosine 1; at 2^-32 they still round there.
    {"Tiny2ToMinus33", 0x1p-33L, 0x1p-33L, 1.0L},
    {"Tiny2ToMinus32", 0x1p-32L, 0x1p-32L, 1.0L},
    {"SmallestDenormal", 0x1p-16445L, 0x1p-16445L, 1.0L},
    {"MinusZero", -0.0L, -0.0L, 1.0L},
    // The largest arguments still reduced: the whole 128-bit scaled argument counts.
    {"LargestBelow2To63", 0xf.fffffffffffffffp+59L, 0xe.0ab9300da6d2684p-4L,
     0xf.56ec1e0a37c4176p-5L},
    {"Minus2To62", -0x1p62L, 0xb.506a9dd559cf157p-4L, -0xb.5033c867715345ap-4L},
    // 2^63 and beyond: out of range, and the program's convention makes both +0.
    {"Exactly2To63", 0x1p63L, 0.0L, 0.0L},
    {"Minus2To63", -0x1p63L, 0.0L, 0.0L},
    {"Huge", 1e300L, 0.0L, 0.0L},
};

class HardArgument : public testing::TestWithParam<HardCase> {};

TEST_P(HardArgument, GivesTheRoundedValueOfTheReducedArgument) {
  const HardCase& c = GetParam();
  TrigPair pair = SoftSineAndCosine(ToSoft(c.radians));
  EXPECT_FALSE(pair.invalid);
  EXPECT_TRUE(SameBits(pair.sine, ToSoft(c.sine))) << Show(pair.sine);
  EXPECT_TRUE(SameBits(pair.cosine, ToSoft(c.cosine))) << Show(pair.cosine);
}

TEST_P(HardArgument, IsWithinOneUnitOfTheHardware) {
  const HardCase& c = GetParam();
  SoftExtended hardware_sine = trig_comparison::HardwareSine(c.radians);
  SoftExtended hardware_cosine = trig_comparison::HardwareCosine(c.radians);
  TrigPair pair = SoftSineAndCosine(ToSoft(c.radians));
  EXPECT_LE(UnitsApart(pair.sine, hardware_sine), 1u) << Show(hardware_sine);
  EXPECT_LE(UnitsApart(pair.cosine, hardware_cosine), 1u) << Show(hardware_cosine);
}

INSTANTIATE_TEST_SUITE_P(Radians, HardArgument, testing::ValuesIn(kHardCases),
                         [](const testing::TestParamInfo<HardCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SoftTrig, TheHardwareItStandsInForReducesAgainstThe66BitPi) {
  long double double_pi = 3.141592653589793;
  EXPECT_EQ(x87_reference::HardwareSine(double_pi), 1.2246063538223772582e-16L);
  EXPECT_TRUE(
      SameBits(SoftSineAndCosine(ToSoft(double_pi)).sine, ToSoft(1.2246063538223772582e-16L)));
}

// Infinities, NaNs and unnormals (an exponent without the integer bit) are invalid operands.
TEST(SoftTrig, InvalidOperandsAreReportedLikeTheHardwareFault) {
  const SoftExtended kInvalidOperands[] = {
      {0x8000000000000000, 0x7FFF},  // +infinity
      {0x8000000000000000, 0xFFFF},  // -infinity
      {0xC000000000000000, 0x7FFF},  // quiet NaN
      {0x8000000000000001, 0x7FFF},  // signalling NaN
      {0x4000000000000000, 0x3FFF},  // unnormal
  };
  for (SoftExtended operand : kInvalidOperands) {
    EXPECT_TRUE(SoftSineAndCosine(operand).invalid) << Show(operand);
  }
  // The hardware agrees where it raises the fault: on an infinity and on an unnormal.
  for (SoftExtended operand : {kInvalidOperands[0], kInvalidOperands[4]}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    x87_reference::HardwareSine(FromSoft(operand));
    EXPECT_TRUE(std::fetestexcept(FE_INVALID)) << Show(operand);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// The outcome of comparing many arguments with the hardware.
struct Agreement {
  std::int64_t identical = 0;
  std::int64_t one_unit_apart = 0;
  std::int64_t further = 0;

  void Add(SoftExtended soft, SoftExtended hardware) {
    std::uint64_t units = UnitsApart(soft, hardware);
    if (SameBits(soft, hardware)) {
      ++identical;
    } else if (units <= 1) {
      ++one_unit_apart;
    } else {
      ++further;
    }
  }
};

void ExpectCloseAgreement(const Agreement& a) {
  EXPECT_EQ(a.further, 0);
  // About one result in a hundred of the hardware is not correctly rounded; an error in the
  // software that moves a whole class of results by a unit shows up here.
  EXPECT_LT(a.one_unit_apart * 25, a.identical + a.one_unit_apart)
      << a.one_unit_apart << " one unit apart, " << a.identical << " identical";
}

void Compare(long double radians, Agreement& sines, Agreement& cosines) {
  TrigPair pair = SoftSineAndCosine(ToSoft(radians));
  sines.Add(pair.sine, trig_comparison::HardwareSine(radians));
  cosines.Add(pair.cosine, trig_comparison::HardwareCosine(radians));
}

// Every 97th azimuth with up to three decimals in [-720, 720]; the long sweep takes them all.
TEST(SoftTrig, AgreesWithTheHardwareOnTypedAzimuths) {
  Agreement sines, cosines;
  for (std::int32_t k = -720000; k <= 720000; k += 97) {
    Compare(trig_comparison::AzimuthRadians(trig_comparison::AzimuthText(k)), sines, cosines);
  }
  ExpectCloseAgreement(sines);
  ExpectCloseAgreement(cosines);
}

TEST(SoftTrig, AgreesWithTheHardwareOnRandomRadians) {
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> moderate(-1e6, 1e6);
  Agreement sines, cosines;
  for (int i = 0; i < 20000; ++i) {
    Compare(moderate(random), sines, cosines);
    // Any 64-bit significand with an exponent from 2^-40 to 2^62, either sign.
    long double wide = static_cast<long double>(random() | (std::uint64_t{1} << 63)) * 0x1p-63L *
                       static_cast<long double>(std::uint64_t{1} << (random() % 63));
    wide *= (random() & 1) ? 0x1p-40L : 1.0L;
    Compare(wide, sines, cosines);
    Compare(-wide, sines, cosines);
  }
  ExpectCloseAgreement(sines);
  ExpectCloseAgreement(cosines);
}

}  // namespace
}  // namespace extended
