// The software extended arithmetic against the x87 unit: the same bits and the same exceptions
// on the cases where rounding, carries, range limits, denormals and signed zeros decide, and on
// a seeded random slice. A few results are also written out as literals, worked by hand.
#include "extended/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>

#include "extended/extended_operands.h"
#include "extended/hardware_extended.h"

namespace extended {

// Prints a value as four hex digits of sign and exponent, a colon, and sixteen hex digits of
// significand. kOne, for example, prints as 3fff:8000000000000000. It is defined in namespace
// extended so that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const SoftExtended& value, std::ostream* os) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, value.sign_exponent, value.significand);
  *os << text;
}

// Compares the two fields bit for bit. A NaN therefore equals a NaN with the same bits, and +0
// differs from -0, which is the comparison every test here needs.
bool operator==(const SoftExtended& a, const SoftExtended& b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

namespace {

using x87_reference::HardwareAdd;
using x87_reference::HardwareDivide;
using x87_reference::HardwareMultiply;
using x87_reference::HardwareSquareRoot;
using x87_reference::HardwareSubtract;

// The explicit integer bit of the 64-bit significand. It is set in every normal value and in
// infinity.
constexpr std::uint64_t kTop = 1ull << 63;
constexpr std::uint64_t kAllOnes = ~0ull;
constexpr std::uint16_t kMinus = 0x8000;

// significand × 2^(biased − 16383 − 63), with the sign in the top bit of `sign_exponent`.
constexpr SoftExtended X(std::uint16_t sign_exponent, std::uint64_t significand) {
  // Returns the aggregate in its field order, significand first. X takes its arguments the other
  // way round, the same order the values are printed in.
  return {significand, sign_exponent};
}

// Frequently used values, by their encodings.
constexpr SoftExtended kOne = X(0x3FFF, kTop);
constexpr SoftExtended kHalf = X(0x3FFE, kTop);
constexpr SoftExtended kTwo = X(0x4000, kTop);
// 0xC000000000000000 is the significand 1.1 in binary, so with exponent 2^1 the value is 1.5 × 2 =
// 3. Likewise 0xA000000000000000 is 1.25, and 1.25 × 2^3 = 10.
constexpr SoftExtended kThree = X(0x4000, 0xC000000000000000);
constexpr SoftExtended kTen = X(0x4002, 0xA000000000000000);
constexpr SoftExtended kZero = X(0, 0);
constexpr SoftExtended kMinusZero = X(kMinus, 0);
constexpr SoftExtended kInfinity = X(0x7FFF, kTop);
constexpr SoftExtended kMinusInfinity = X(0xFFFF, kTop);
// 0x7FFE is the highest exponent field of a finite value, and all ones is the highest significand.
constexpr SoftExtended kLargest = X(0x7FFE, kAllOnes);
constexpr SoftExtended kSmallestNormal = X(0x0001, kTop);
constexpr SoftExtended kSmallestDenormal = X(0, 1);
// The top two significand bits set mark a quiet NaN. The signalling NaN below has the second bit
// clear and a nonzero payload.
constexpr SoftExtended kQuietNan = X(0x7FFF, 0xC000000000000123);
constexpr SoftExtended kSignallingNan = X(0x7FFF, 0x8000000000000123);
// Negative, with only the top two significand bits set. Invalid operations produce this value, as
// the literal cases below show.
constexpr SoftExtended kIndefinite = X(0xFFFF, 0xC000000000000000);

// Operand pairs for all four operations, each compared with the hardware.
struct PairCase {
  const char* name;
  SoftExtended a, b;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

// Each pair goes through add, subtract, multiply, both divisions and compare. One table therefore
// covers the rounding, range and special-value edges of every operation.
const PairCase kPairCases[] = {
    // Half a step of 1 added to 1 is a tie that stays at the even 1; on 1 + 2^-63 it goes up.
    {"TieToEven", kOne, X(0x3FBF, kTop)},
    {"TieUpToEven", X(0x3FFF, kTop | 1), X(0x3FBF, kTop)},
    // The largest significand below 2 plus half its step carries into 2.
    {"CarryIntoNextBinade", X(0x3FFF, kAllOnes), X(0x3FBF, kTop)},
    // A bit two places past the rounding bit is lost in the alignment and must still make 1
    // minus a little round down instead of to the tie's even neighbour 1.
    {"StickyBeyondAlignment", kOne, X(0x3FBE, kTop | 1)},
    {"FarApart", kOne, X(0x3F37, 0xDEADBEEFCAFEF00D)},
    {"CancelToOneBit", X(0x4005, 0xC90FDAA22168C235), X(0x4005, 0xC90FDAA22168C234)},
    {"ThirdsAndTenths", kTen, kThree},
    {"OneAndThree", kOne, kThree},
    {"MixedSigns", X(0xC00A, 0x9A3D70A3D70A3D71), X(0x4009, 0xF3B645A1CAC08312)},
    {"SameValue", X(0x4005, 0xB400000000000000), X(0x4005, 0xB400000000000000)},
    {"NegativeSameValue", X(0xC005, 0xB400000000000000), X(0xC005, 0xB400000000000000)},
    {"OppositeValues", X(0xC005, 0xB400000000000000), X(0x4005, 0xB400000000000000)},
    // Range limits: rounding past the largest value, and plain overflow and underflow.
    {"LargestPlusHalfStep", kLargest, X(0x7FBE, kTop)},
    {"LargestTwice", kLargest, kLargest},
    {"LargestAndHalf", kLargest, kHalf},
    {"LargestAndTwo", kLargest, kTwo},
    {"SmallestNormals", kSmallestNormal, kSmallestNormal},
    {"SmallestNormalAndDenormal", kSmallestNormal, kSmallestDenormal},
    {"SmallestNormalAndTwoTo63", kSmallestNormal, X(0x403E, kTop)},
    {"SmallestNormalAndTwoTo64", kSmallestNormal, X(0x403F, kTop)},
    {"SmallestNormalAndThreeHalves", X(0x0001, 0xC000000000000000), kSmallestNormal},
    {"DenormalAndHalf", kSmallestDenormal, kHalf},
    {"ThreeDenormalsAndHalf", X(0, 3), kHalf},
    {"DenormalAndThird", X(0, 0x7FFFFFFFFFFFFFFF), kThree},
    {"PseudoDenormal", X(0, kTop | 5), X(0, 7)},
    {"TinyTimesTiny", X(0x2000, 0xF0F0F0F0F0F0F0F1), X(0x1FC0, 0x8888888888888889)},
    {"HugeOverTiny", X(0x6000, kTop), X(0x2000, kTop)},
    // Signed zeros and the special values.
    {"ZeroAndMinusZero", kZero, kMinusZero},
    {"MinusZeros", kMinusZero, kMinusZero},
    {"MinusZeroAndFive", kMinusZero, X(0x4001, 0xA000000000000000)},
    {"OneAndZero", kOne, kZero},
    {"MinusOneAndZero", X(0xBFFF, kTop), kZero},
    {"Infinities", kInfinity, kInfinity},
    {"OppositeInfinities", kInfinity, kMinusInfinity},
    {"InfinityAndZero", kInfinity, kZero},
    {"InfinityAndOne", kInfinity, kOne},
    {"OneAndInfinity", kOne, kMinusInfinity},
    {"QuietNanAndOne", kQuietNan, kOne},
    {"SignallingNanAndOne", kOne, kSignallingNan},
    {"TwoQuietNans", X(0xFFFF, 0xC000000000000001), kQuietNan},
    {"QuietAndSignallingNan", kSignallingNan, X(0x7FFF, 0xC000000000000001)},
    {"Unnormal", X(0x4000, 0x4000000000000000), kOne},
    {"PseudoInfinity", X(0x7FFF, 0), kOne},
};

class PairAgainstHardware : public ::testing::TestWithParam<PairCase> {
 protected:
  // Lives as long as each test, so every hardware operation in the test runs while it exists.
  x87_reference::MaskedHardware masked_;
};

// Division is checked both ways round because it is not symmetric. Both the value bits and the
// exception flags must match the hardware.
TEST_P(PairAgainstHardware, GivesTheSameBitsAndExceptions) {
  const PairCase& c = GetParam();
  const struct {
    const char* operation;
    SoftOutcome soft, hardware;
  } results[] = {
      {"add", SoftAdd(c.a, c.b), HardwareAdd(c.a, c.b)},
      {"subtract", SoftSubtract(c.a, c.b), HardwareSubtract(c.a, c.b)},
      {"multiply", SoftMultiply(c.a, c.b), HardwareMultiply(c.a, c.b)},
      {"divide", SoftDivide(c.a, c.b), HardwareDivide(c.a, c.b)},
      {"reversed divide", SoftDivide(c.b, c.a), HardwareDivide(c.b, c.a)},
  };
  for (const auto& r : results) {
    SCOPED_TRACE(r.operation);
    EXPECT_EQ(r.soft.value, r.hardware.value);
    EXPECT_EQ(r.soft.exceptions, r.hardware.exceptions);
  }
  // The ordering and the flags of a comparison are checked once per pair, in the order a then b.
  OrderingOutcome soft = SoftCompare(c.a, c.b);
  OrderingOutcome hardware = x87_reference::HardwareCompare(c.a, c.b);
  EXPECT_EQ(soft.ordering, hardware.ordering);
  EXPECT_EQ(soft.exceptions, hardware.exceptions);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairAgainstHardware, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                           // The table's names become the test names, so each must be a valid
                           // identifier. All of them here are letters only.
                           return std::string(info.param.name);
                         });

// The decisive results written out, so that they do not rest on the hardware alone.
TEST(SoftArithmetic, RoundsTiesToEvenAndKeepsTheZeroSignRules) {
  // Worked by hand. 2^-64 is half of 1's step 2^-63: added to 1 it ties to the even 1, and added
  // to the odd 1 + 2^-63 it rounds up to kTop | 2. 1/3 is 1.0101… × 2^-2, and the bits left over
  // after 0xAA…AA exceed half a step, so the result rounds up to …AB. 10/3 is 1.1010… × 2, and its
  // leftover bits 0101… are below half, so it rounds down. x − x is +0. -0 − -0 is -0 + +0, which
  // is +0.
  const struct {
    const char* name;
    SoftOutcome result;
    SoftExtended value;
    unsigned exceptions;
  } cases[] = {
      {"1 + 2^-64", SoftAdd(kOne, X(0x3FBF, kTop)), kOne, 0},
      {"(1 + 2^-63) + 2^-64", SoftAdd(X(0x3FFF, kTop | 1), X(0x3FBF, kTop)), X(0x3FFF, kTop | 2),
       0},
      {"(2 - 2^-63) + 2^-64", SoftAdd(X(0x3FFF, kAllOnes), X(0x3FBF, kTop)), kTwo, 0},
      {"1 - (2^-65 + 2^-128)", SoftSubtract(kOne, X(0x3FBE, kTop | 1)), X(0x3FFE, kAllOnes), 0},
      {"1 / 3", SoftDivide(kOne, kThree), X(0x3FFD, 0xAAAAAAAAAAAAAAAB), 0},
      {"10 / 3", SoftDivide(kTen, kThree), X(0x4000, 0xD555555555555555), 0},
      {"x - x", SoftSubtract(X(0xC005, 0xB4ull << 56), X(0xC005, 0xB4ull << 56)), kZero, 0},
      {"-0 + -0", SoftAdd(kMinusZero, kMinusZero), kMinusZero, 0},
      {"-0 - -0", SoftSubtract(kMinusZero, kMinusZero), kZero, 0},
      {"-0 x 3", SoftMultiply(kMinusZero, kThree), kMinusZero, 0},
      {"smallest normal - smallest denormal", SoftSubtract(kSmallestNormal, kSmallestDenormal),
       X(0, kAllOnes >> 1), 0},
      {"smallest denormal / 2", SoftMultiply(kSmallestDenormal, kHalf), kZero, 0},
      {"3 smallest denormals / 2", SoftMultiply(X(0, 3), kHalf), X(0, 2), 0},
      {"largest + half its step", SoftAdd(kLargest, X(0x7FBE, kTop)), kInfinity, kOverflow},
      {"-1 / 0", SoftDivide(X(0xBFFF, kTop), kZero), kMinusInfinity, kDivisionByZero},
      {"infinity / 0", SoftDivide(kInfinity, kZero), kInfinity, 0},
      {"0 / 0", SoftDivide(kZero, kZero), kIndefinite, kInvalidOperation},
      {"infinity - infinity", SoftSubtract(kInfinity, kInfinity), kIndefinite, kInvalidOperation},
      {"0 x infinity", SoftMultiply(kZero, kMinusInfinity), kIndefinite, kInvalidOperation},
      {"signalling NaN + 1", SoftAdd(kSignallingNan, kOne), X(0x7FFF, 0xC000000000000123),
       kInvalidOperation},
      {"quiet NaN + 1", SoftAdd(kOne, kQuietNan), kQuietNan, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Three smallest denormals halved is 1.5 steps, a tie that goes to the even 2. One smallest
    // denormal halved ties to 0. A signalling NaN comes back with its quiet bit set and flags
    // invalid, while a quiet NaN passes through unchanged with no flags.
    EXPECT_EQ(c.result.value, c.value);
    EXPECT_EQ(c.result.exceptions, c.exceptions);
  }
}

// Each root worked out by hand (an integer square root of the significand shifted well up),
// and the hardware's root of the same operand alike.
TEST(SoftSquareRoot, RoundsOnceAndRefusesNegativeValues) {
  x87_reference::MaskedHardware masked;
  // The significand of the root of 2. It is used wherever the exponent of the operand is odd.
  constexpr std::uint64_t kRootTwo = 0xB504F333F9DE6484;
  const struct {
    const char* name;
    SoftExtended operand;
    SoftExtended value;
    unsigned exceptions;
  } cases[] = {
      {"4", X(0x4001, kTop), kTwo, 0},
      {"2", kTwo, X(0x3FFF, kRootTwo), 0},
      // Just above 1 the root is just below the halfway point of 1's step, or just below the
      // next step: the remainder of the integer root decides.
      {"1 + 2^-63", X(0x3FFF, kTop | 1), kOne, 0},
      {"1 + 2^-62", X(0x3FFF, kTop | 2), X(0x3FFF, kTop | 1), 0},
      {"smallest denormal", kSmallestDenormal, X(0x3FFF - 8223, kRootTwo), 0},
      {"largest", kLargest, X(0x3FFF + 8191, kAllOnes), 0},
      {"0", kZero, kZero, 0},
      {"-0", kMinusZero, kMinusZero, 0},
      {"infinity", kInfinity, kInfinity, 0},
      {"-1", X(0xBFFF, kTop), kIndefinite, kInvalidOperation},
      {"-smallest denormal", X(kMinus, 1), kIndefinite, kInvalidOperation},
      {"-infinity", kMinusInfinity, kIndefinite, kInvalidOperation},
      {"quiet NaN", kQuietNan, kQuietNan, 0},
      {"signalling NaN", kSignallingNan, X(0x7FFF, 0xC000000000000123), kInvalidOperation},
      {"unnormal", X(0x4000, 0x4000000000000000), kIndefinite, kInvalidOperation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The soft root and the hardware root are each checked against the literal, not only against
    // each other.
    SoftOutcome soft = SoftSquareRoot(c.operand);
    EXPECT_EQ(soft.value, c.value);
    EXPECT_EQ(soft.exceptions, c.exceptions);
    SoftOutcome hardware = HardwareSquareRoot(c.operand);
    EXPECT_EQ(hardware.value, c.value);
    EXPECT_EQ(hardware.exceptions, c.exceptions);
  }
}

// The store into a double, at the edges of the double's range and of its precision. Each
// case gives the double expected, worked out by hand, and is checked against the hardware.
TEST(SoftToDouble, RoundsOnceAsTheStoreDoes) {
  x87_reference::MaskedHardware masked;
  const double largest = std::numeric_limits<double>::max();
  const double smallest_denormal = std::numeric_limits<double>::denorm_min();
  const double smallest_normal = std::numeric_limits<double>::min();
  // A double keeps 53 of the 64 significand bits, and 0x800 is its last kept bit. kTop | 0x400 is
  // therefore a tie that stays at the even 1.0. kTop | 0xC00 is odd plus a half and rounds up to 1
  // + 2^-51. kTop | 0x401 is past the tie and gives 1 + 2^-52. The exponent field 0x3BCD is
  // 2^-1074, the smallest denormal double, and 0x3C01 is 2^-1022, the smallest normal double.
  const struct {
    const char* name;
    SoftExtended value;
    double expected;
    unsigned exceptions;
  } cases[] = {
      {"one", kOne, 1.0, 0},
      {"minus zero", kMinusZero, -0.0, 0},
      {"tie below", X(0x3FFF, kTop | 0x400), 1.0, 0},
      {"tie above", X(0x3FFF, kTop | 0xC00), 1.0 + 0x1p-51, 0},
      {"past the tie", X(0x3FFF, kTop | 0x401), 1.0 + 0x1p-52, 0},
      {"carry to two", X(0x3FFF, kAllOnes), 2.0, 0},
      {"largest double", X(0x43FE, 0xFFFFFFFFFFFFF800), largest, 0},
      {"just under the overflow tie", X(0x43FE, 0xFFFFFFFFFFFFFBFF), largest, 0},
      {"overflow tie", X(0x43FE, 0xFFFFFFFFFFFFFC00), std::bit_cast<double>(0x7FF0000000000000ull),
       kOverflow},
      {"beyond the double range", X(0x4400, kTop), std::bit_cast<double>(0x7FF0000000000000ull),
       kOverflow},
      {"minus beyond the double range", X(0xC400, kTop),
       std::bit_cast<double>(0xFFF0000000000000ull), kOverflow},
      {"infinity", kInfinity, std::bit_cast<double>(0x7FF0000000000000ull), 0},
      {"smallest normal", X(0x3C01, kTop), smallest_normal, 0},
      {"up to the smallest normal", X(0x3C00, kAllOnes), smallest_normal, 0},
      {"smallest denormal", X(0x3BCD, kTop), smallest_denormal, 0},
      {"half the smallest denormal", X(0x3BCC, kTop), 0.0, 0},
      {"over half the smallest denormal", X(0x3BCC, kTop | 1), smallest_denormal, 0},
      {"one and a half denormals", X(0x3BCD, 0xC000000000000000), 2 * smallest_denormal, 0},
      // Rounded on the denormal grid straight from 64 bits: rounding to 53 bits first would
      // give the tie 0x1.8p-1073 and then the even 2 denormals instead of 1.
      {"single rounding", X(0x3BCD, 0xBFFFFFFFFFFFFC00), smallest_denormal, 0},
      {"extended denormal", kSmallestDenormal, 0.0, 0},
      {"minus extended denormal", X(kMinus, 1), -0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DoubleOutcome soft = SoftToDouble(c.value);
    DoubleOutcome hardware = x87_reference::HardwareToDouble(c.value);
    // Compared through the bit pattern, so -0.0 and 0.0 are told apart.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(soft.value), std::bit_cast<std::uint64_t>(c.expected));
    EXPECT_EQ(soft.exceptions, c.exceptions);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(hardware.value),
              std::bit_cast<std::uint64_t>(c.expected));
    EXPECT_EQ(hardware.exceptions, c.exceptions);
  }
}

TEST(SoftFromDouble, IsExactAndQuietensASignallingNan) {
  x87_reference::MaskedHardware masked;
  // Every finite double fits exactly in the extended format. Both signs of zero, the extremes, a
  // denormal, infinity and two NaN patterns are checked against the hardware.
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -0.1,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -std::bit_cast<double>(0x000FFFFFFFFFFFFFull),
                           std::numeric_limits<double>::infinity(),
                           std::bit_cast<double>(0x7FF8000000000123ull),
                           std::bit_cast<double>(0xFFF0000000000123ull)};
  for (double value : values) {
    SCOPED_TRACE(std::bit_cast<std::uint64_t>(value));
    SoftOutcome soft = SoftFromDouble(value);
    SoftOutcome hardware = x87_reference::HardwareFromDouble(value);
    EXPECT_EQ(soft.value, hardware.value);
    EXPECT_EQ(soft.exceptions, hardware.exceptions);
  }
  EXPECT_EQ(SoftFromDouble(std::numeric_limits<double>::denorm_min()).value, X(0x3BCD, kTop));
  // 0.1 is the double 0x3FB999999999999A. The implicit 1 and its 52 fraction bits, shifted 11
  // places up to fill 64 bits, give 0xCCCCCCCCCCCCD000. The exponent is 1019 − 1023 = −4, which
  // becomes 16383 − 4 = 0x3FFB.
  EXPECT_EQ(SoftFromDouble(0.1).value, X(0x3FFB, 0xCCCCCCCCCCCCD000));
}

TEST(SoftFromInteger, IsExactOverTheWholeRange) {
  const std::int64_t values[] = {0,
                                 1,
                                 -1,
                                 10,
                                 1000000007,
                                 std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(SoftFromInteger(value), x87_reference::HardwareFromInteger(value));
  }
  // -2^63 has exponent 16383 + 63 = 0x403E, with the sign bit added to make 0xC03E. 2^64 − 1 uses
  // all 64 significand bits at that same exponent, so it too is exact.
  EXPECT_EQ(SoftFromInteger(std::numeric_limits<std::int64_t>::min()), X(0xC03E, kTop));
  EXPECT_EQ(SoftFromUnsigned(kAllOnes), X(0x403E, kAllOnes));
}

// The integer store rounds ties to even; outside the signed 64-bit range it is invalid.
TEST(SoftRoundToInteger, RoundsTiesToEvenWithinTheSignedRange) {
  x87_reference::MaskedHardware masked;
  // The integer store returns this value for an invalid result. -2^63 itself fits and returns the
  // same value with no flag.
  constexpr std::int64_t kIndefiniteInteger = std::numeric_limits<std::int64_t>::min();
  // With exponent field 0x403D, a significand s stands for s / 2. kTop | 1 is 2^62 + 1/2, which
  // ties to the even 2^62. kTop | 3 is 2^62 + 3/2, which goes to 2^62 + 2. kAllOnes is 2^63 − 1/2,
  // whose even neighbour 2^63 is out of range, so the result is invalid.
  const struct {
    const char* name;
    SoftExtended value;
    std::int64_t expected;
    unsigned exceptions;
  } cases[] = {
      {"one half", kHalf, 0, 0},
      {"just over one half", X(0x3FFE, kTop | 1), 1, 0},
      {"minus one half", X(0xBFFE, kTop), 0, 0},
      {"one and a half", X(0x3FFF, 0xC000000000000000), 2, 0},
      {"two and a half", X(0x4000, 0xA000000000000000), 2, 0},
      {"minus two and a half", X(0xC000, 0xA000000000000000), -2, 0},
      {"2^62 + 1/2", X(0x403D, kTop | 1), 1ll << 62, 0},
      {"2^62 + 3/2", X(0x403D, kTop | 3), (1ll << 62) + 2, 0},
      {"largest integer", X(0x403D, kAllOnes - 1), std::numeric_limits<std::int64_t>::max(), 0},
      {"2^63 - 1/2", X(0x403D, kAllOnes), kIndefiniteInteger, kInvalidOperation},
      {"-2^63", X(0xC03E, kTop), kIndefiniteInteger, 0},
      {"2^63", X(0x403E, kTop), kIndefiniteInteger, kInvalidOperation},
      {"-2^63 - 1", X(0xC03E, kTop | 1), kIndefiniteInteger, kInvalidOperation},
      {"tiny", kSmallestDenormal, 0, 0},
      {"minus zero", kMinusZero, 0, 0},
      {"infinity", kInfinity, kIndefiniteInteger, kInvalidOperation},
      {"quiet NaN", kQuietNan, kIndefiniteInteger, kInvalidOperation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Soft and hardware are each checked against the hand-worked integer and flags.
    IntegerOutcome soft = SoftRoundToInteger(c.value);
    IntegerOutcome hardware = x87_reference::HardwareRoundToInteger(c.value);
    EXPECT_EQ(soft.value, c.expected);
    EXPECT_EQ(soft.exceptions, c.exceptions);
    EXPECT_EQ(hardware.value, c.expected);
    EXPECT_EQ(hardware.exceptions, c.exceptions);
  }
}

// +0 and -0 compare equal. A NaN on either side leaves the pair unordered, and only a signalling
// NaN raises invalid.
TEST(SoftCompare, OrdersSignedValuesAndLeavesNansUnordered) {
  const struct {
    SoftExtended a, b;
    Ordering expected;
  } cases[] = {
      {kZero, kMinusZero, Ordering::kEqual},
      {kOne, kTwo, Ordering::kLess},
      {X(0xBFFF, kTop), kMinusZero, Ordering::kLess},
      {X(0xC000, kTop), X(0xBFFF, kTop), Ordering::kLess},
      {kSmallestDenormal, kZero, Ordering::kGreater},
      {kInfinity, kLargest, Ordering::kGreater},
      {kMinusInfinity, kMinusInfinity, Ordering::kEqual},
      {kQuietNan, kQuietNan, Ordering::kUnordered},
      {kOne, kQuietNan, Ordering::kUnordered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " " + ::testing::PrintToString(c.b));
    EXPECT_EQ(SoftCompare(c.a, c.b).ordering, c.expected);
    EXPECT_EQ(SoftCompare(c.a, c.b).exceptions, 0u);
  }
  EXPECT_EQ(SoftCompare(kSignallingNan, kOne).exceptions, kInvalidOperation);
}

TEST(SoftNegateAndAbs, TouchOnlyTheSign) {
  EXPECT_EQ(SoftNegate(kZero), kMinusZero);
  EXPECT_EQ(SoftNegate(kMinusInfinity), kInfinity);
  // Only the sign bit changes. The significand and exponent, including a NaN's payload, come
  // through as they were.
  EXPECT_EQ(SoftAbs(X(0xBFFF, kTop | 7)), X(0x3FFF, kTop | 7));
  EXPECT_EQ(SoftAbs(kIndefinite), X(0x7FFF, 0xC000000000000000));
}

// k² + d for a random k below 2^32 and d in -2 .. 2, scaled by a random power of two: the roots
// that are whole numbers or lie just beside one, where the remainder decides the rounding.
SoftExtended NearSquare(x87_reference::OperandSource& source) {
  // Taking the top 32 bits keeps k below 2^32, and setting bit 1 makes k at least 2. k² plus up to
  // 2 then fits in 64 bits, and subtracting 2 cannot fall below zero.
  std::uint64_t k = source.Bits() >> 32 | 2;
  std::uint64_t square = k * k + (source.Below(5) - 2);
  SoftExtended value = SoftFromUnsigned(square);
  // Moves the exponent by −200 to +199, which keeps the value well inside the normal range.
  value.sign_exponent = static_cast<std::uint16_t>(value.sign_exponent - 200 + source.Below(400));
  return value;
}

// A seeded slice of the long sweep in fuzz/soft_extended_sweep.cpp.
TEST(SoftArithmetic, MatchesTheHardwareOnSeededRandomOperands) {
  x87_reference::MaskedHardware masked;
  // Seeded, so that any mismatch repeats from run to run.
  x87_reference::OperandSource source(20261212);
  int mismatches = 0;
  // Stops after five mismatches so that a broken operation does not flood the output with
  // failures.
  for (int i = 0; i < 200000 && mismatches < 5; ++i) {
    SoftExtended a = source.Next();
    SoftExtended b = source.Partner(a);
    SoftExtended near_square = NearSquare(source);
    const struct {
      const char* operation;
      SoftOutcome soft, hardware;
    } results[] = {
        {"add", SoftAdd(a, b), HardwareAdd(a, b)},
        {"subtract", SoftSubtract(a, b), HardwareSubtract(a, b)},
        {"multiply", SoftMultiply(a, b), HardwareMultiply(a, b)},
        {"divide", SoftDivide(a, b), HardwareDivide(a, b)},
        {"square root", SoftSquareRoot(a), HardwareSquareRoot(a)},
        {"square root of a near square", SoftSquareRoot(near_square),
         HardwareSquareRoot(near_square)},
    };
    for (const auto& r : results) {
      // An operation counts as matching only when both the value bits and the flags agree.
      if (r.soft.value == r.hardware.value && r.soft.exceptions == r.hardware.exceptions) continue;
      ++mismatches;
      ADD_FAILURE() << r.operation << " " << ::testing::PrintToString(a) << " "
                    << ::testing::PrintToString(b) << ": soft "
                    << ::testing::PrintToString(r.soft.value) << " exceptions " << r.soft.exceptions
                    << ", hardware " << ::testing::PrintToString(r.hardware.value) << " exceptions "
                    << r.hardware.exceptions;
    }
    // The store into a double is checked on the first operand of each pass.
    DoubleOutcome soft = SoftToDouble(a);
    DoubleOutcome hardware = x87_reference::HardwareToDouble(a);
    if (std::bit_cast<std::uint64_t>(soft.value) != std::bit_cast<std::uint64_t>(hardware.value) ||
        soft.exceptions != hardware.exceptions) {
      ++mismatches;
      ADD_FAILURE() << "to double " << ::testing::PrintToString(a);
    }
  }
}

}  // namespace
}  // namespace extended
