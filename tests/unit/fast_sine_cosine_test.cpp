// The quick sine and cosine: the rounding test on approximations next to the edges it must
// tell apart, and the arguments closest to a halfway point that a search found, which the
// test must leave to the exact path.
#include "extended/fast_sine_cosine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "extended/soft_trig.h"

namespace extended {
namespace {

using wide::u128;

constexpr u128 kOne = u128{1} << 127;  // 1.0 with the exponent -127
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr SoftExtended kOneBits{0x8000000000000000, 0x3FFF};

std::string Show(SoftExtended v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016llX", v.sign_exponent,
                static_cast<unsigned long long>(v.significand));
  return text;
}

struct DecideCase {
  const char* name;
  Approximation approximation;
  bool settled;
  SoftExtended value;  // when settled
};

void PrintTo(const DecideCase& c, std::ostream* os) {
  *os << c.name;
}

const DecideCase kDecideCases[] = {
    {"BelowHalfByMoreThanTheError", {kOne | (kHalf - (1u << 20)), -127, 1u << 19}, true, kOneBits},
    {"ReachingHalfIsOpen", {kOne | (kHalf - (1u << 20)), -127, 1u << 20}, false, {}},
    {"AboveHalfRoundsUp",
     {kOne | (kHalf + (1u << 20) + 1), -127, 1u << 20},
     true,
     {0x8000000000000001, 0x3FFF}},
    {"AboveHalfWithinTheErrorIsOpen", {kOne | (kHalf + (1u << 20)), -127, 1u << 20}, false, {}},
    {"RoundingUpCarriesIntoTheNextPowerOfTwo", {~u128{0}, -128, 1u << 20}, true, kOneBits},
    {"ErrorReachingBelowAPowerOfTwo", {kOne + 5, -127, 1u << 10}, true, kOneBits},
    {"UnnormalisedValueKeepsItsExponent",
     {(u128{1} << 118) + (u128{1} << 50), -127, u128{1} << 30},
     true,
     {0x8000000000000000, 0x3FFF - 9}},
    {"ErrorBelowAQuarterUnit", {kOne, -127, (u128{1} << 61) - 1}, true, kOneBits},
    {"ErrorOfAQuarterUnitIsOpen", {kOne, -127, u128{1} << 61}, false, {}},
    {"ZeroIsOpen", {0, -127, 1}, false, {}},
};

class RoundingTest : public testing::TestWithParam<DecideCase> {};

TEST_P(RoundingTest, SettlesOnlyWhenTheWholeIntervalRoundsAlike) {
  const DecideCase& c = GetParam();
  MaybeRounded result = Decide(c.approximation);
  ASSERT_EQ(result.settled, c.settled);
  if (c.settled) {
    EXPECT_EQ(result.value.significand, c.value.significand) << Show(result.value);
    EXPECT_EQ(result.value.sign_exponent, c.value.sign_exponent) << Show(result.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Approximations, RoundingTest, testing::ValuesIn(kDecideCases),
                         [](const testing::TestParamInfo<DecideCase>& info) {
                           return std::string(info.param.name);
                         });

// Found by fuzz/trig_paths.cpp: the exact sine or cosine lies within a few millionths of a unit
// in the last place of a halfway point, closer than the quick error bound can tell.
struct HardCase {
  const char* name;
  SoftExtended radians;
  SoftExtended sine;
  SoftExtended cosine;
  bool sine_falls_back;
};

void PrintTo(const HardCase& c, std::ostream* os) {
  *os << c.name;
}

const HardCase kHardCases[] = {
    // The closest of all azimuths, -485.144 degrees: 1.6e-7 units from a halfway point.
    {"ClosestAzimuthSine",
     {0x877A4EA1FCADA000, 0xC002},
     {0xD1554E20DFF4C26A, 0xBFFE},
     {0x935CB57DBBBD7B92, 0xBFFE},
     true},
    {"AzimuthSine",
     {0xFE5B53AA044F0000, 0xBFFF},
     {0xEA20EB65B465D83F, 0xBFFE},
     {0xCF12AD5D2A8E6881, 0xBFFD},
     true},
    {"AzimuthCosine",
     {0x8B1E975357C29800, 0xC002},
     {0xAAAEA92B4F7C78F9, 0xBFFE},
     {0xBECC13DA9018A776, 0xBFFE},
     false},
    {"OctantEdgeSine",
     {0x9EA68283EE5CA940, 0x4005},
     {0xB504F333F9DE655B, 0xBFFE},
     {0xB504F333F9DE63AD, 0xBFFE},
     true},
    {"LargeOctantEdgeCosine",
     {0xC6CC97142067999E, 0x402F},
     {0xFFFFFF84A13734D5, 0x3FFE},
     {0xFB53DE47E68E6281, 0xBFF2},
     false},
};

class CloseToHalfway : public testing::TestWithParam<HardCase> {};

TEST_P(CloseToHalfway, FallsBackToTheExactPathAndKeepsItsBits) {
  const HardCase& c = GetParam();
  TrigOutcome quick = SoftSineAndCosineBy(c.radians, TrigPath::kQuickFirst);
  EXPECT_EQ(quick.sine_fell_back, c.sine_falls_back);
  EXPECT_EQ(quick.cosine_fell_back, !c.sine_falls_back);
  for (const TrigPair& pair :
       {quick.pair, SoftSineAndCosineBy(c.radians, TrigPath::kExactOnly).pair}) {
    EXPECT_EQ(pair.sine.significand, c.sine.significand) << Show(pair.sine);
    EXPECT_EQ(pair.sine.sign_exponent, c.sine.sign_exponent) << Show(pair.sine);
    EXPECT_EQ(pair.cosine.significand, c.cosine.significand) << Show(pair.cosine);
    EXPECT_EQ(pair.cosine.sign_exponent, c.cosine.sign_exponent) << Show(pair.cosine);
  }
}

INSTANTIATE_TEST_SUITE_P(Radians, CloseToHalfway, testing::ValuesIn(kHardCases),
                         [](const testing::TestParamInfo<HardCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace extended
