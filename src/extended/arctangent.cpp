#include "extended/arctangent.h"

#include <array>
#include <bit>
#include <cstdint>

#include "extended/soft_extended.h"
#include "extended/wide_integer.h"

namespace extended {
namespace {

// Error bound. Every result below is the true angle rounded once to 64 bits (SoftRound) from
// an approximation worked out with 128-bit integers:
// - t = small/large, the quotient of two 64-bit significands to 128 bits: relative error
//   below 2^-127.
// - For t < 2^-5, atan t = t S(t²) with S(z) = 1 - z/3 + z²/5 - ..., 13 terms: the first
//   left out is below z^13/27 < 2^-130; the reciprocals and the products are truncated, one
//   unit of 2^-126 each, and each step's error is damped by z <= 2^-10 in the step around it,
//   so S is good to 3 units. The angle then has a relative error below 2^-123.
// - For t >= 2^-5, atan t = atan c + atan r with c = j/16 the nearest sixteenth and
//   r = (t - c)/(1 + tc), |r| <= 1/32: t in fixed point (1 unit of 2^-126, passed on at most
//   once since atan has a slope <= 1), 1 + tc (at most 16 units, a relative 2^-122), the
//   division (1 unit), the series of r (3 units, times |r|) and the table value (half a unit)
//   come to an absolute error below 2^-120 on an angle of at least atan(1/32) > 2^-6: a
//   relative error below 2^-114.
// - The folds pi/2 - a and pi - a add the constants' half units and a unit for the fixed
//   point: below 2^-119 on a result of at least pi/4. The degrees are the radians times
//   180/pi (two more relative 2^-127), and 360 - d is formed in fixed point with 118
//   fraction bits on a result of at least 180.
// So before the rounding the value is within a relative 2^-113 of the true angle. The rounding
// adds at most half a unit in the last place, and 2^-113 of a value below 2^64 units is below
// 2^-49 units: the result is within 0.5 + 2^-49 units in the last place, and it is the
// correctly rounded one unless the true angle lies within 2^-49 units of a halfway point.

using wide::Multiply;
using wide::Product;
using wide::u128;
using wide::Wide;  // here also zero, with m and e both 0

Wide Normalized(u128 m, int e) {
  return m == 0 ? Wide{0, 0} : wide::Normalized(m, e);
}

// The product truncated to 128 bits.
Wide Times(Wide a, Wide b) {
  if (a.m == 0 || b.m == 0) return {0, 0};
  Product p = Multiply(a.m, b.m);
  if (p.high >> 127) return {p.high, a.e + b.e + 128};
  return {(p.high << 1) | (p.low >> 127), a.e + b.e + 127};
}

// Fixed point with 126 fraction bits: every radian value up to pi fits.
constexpr int kFraction = 126;
constexpr u128 kOne = u128{1} << kFraction;

u128 FixedTimes(u128 a, u128 b) {
  Product p = Multiply(a, b);
  return (p.high << (128 - kFraction)) | (p.low >> kFraction);
}

// floor(n / d × 2^126) for n < d <= 2^127, one quotient bit a step; the remainder stays below
// d, so doubling it never overflows.
u128 FixedQuotient(u128 n, u128 d) {
  u128 quotient = 0;
  for (int i = 0; i < kFraction; ++i) {
    n <<= 1;
    quotient <<= 1;
    if (n >= d) {
      n -= d;
      quotient |= 1;
    }
  }
  return quotient;
}

// A value below 2^(127 - fraction) as fixed point with that many fraction bits, truncated.
u128 ToFixed(Wide w, int fraction) {
  if (w.m == 0) return 0;
  int shift = -(w.e + fraction);
  return shift >= 128 ? 0 : w.m >> shift;
}

// atan(j/16) for j = 0 .. 16, pi/2 and pi, rounded to 126 fraction bits, and 180/pi as a
// Wide value, all worked out to 600 bits and rounded to nearest.
constexpr u128 Bits128(std::uint64_t high, std::uint64_t low) {
  return (u128{high} << 64) | low;
}
constexpr std::array<u128, 17> kArcTangentOfSixteenths = {
    0,
    Bits128(0x03FEAB76E59FBD38, 0xDB2C9E4B7038B835),
    Bits128(0x07F56EA6AB0BDB71, 0x9644BCC4F9F44478),
    Bits128(0x0BDCBDA5E72D8113, 0x47B0B4F881C9C748),
    Bits128(0x0FADBAFC96406EB1, 0x56DC79EF5F7A217E),
    Bits128(0x1362773707EBCBCD, 0x38B576931A4F5E65),
    Bits128(0x16F61941E4DEF08E, 0x715464245B9FC890),
    Bits128(0x1A64EEC3CC23FCB6, 0xC84F92BD2003CE27),
    Bits128(0x1DAC670561BB4F68, 0xADFC88BD978751A0),
    Bits128(0x20CAFD29B6619F8A, 0x92DA8272D8694570),
    Bits128(0x23C01757BDFD67E6, 0xD720D78599710DD2),
    Bits128(0x268BE0399C6F7688, 0x1089BE388813FCEF),
    Bits128(0x292F1F464D3DC249, 0x066A1FCA915F6B28),
    Bits128(0x2BAB130E2D363020, 0x051C978BCF9481C3),
    Bits128(0x2E014F8AF08C679C, 0xF2CB69548429110F),
    Bits128(0x3033A16E2B149990, 0x227758B11BA4BE89),
    Bits128(0x3243F6A8885A308D, 0x313198A2E0370734),
};
constexpr u128 kHalfPi = Bits128(0x6487ED5110B4611A, 0x62633145C06E0E69);
constexpr u128 kPi = Bits128(0xC90FDAA22168C234, 0xC4C6628B80DC1CD1);
constexpr Wide kDegreesPerRadian = {Bits128(0xE52EE0D31E0FBDC3, 0x0A97537F40D257D7), -122};

// The series S(z) = 1 - z/3 + z²/5 - ... for z <= 2^-10, evaluated from its last term inwards:
// S = 1 - z (1/3 - z (1/5 - ...)). Every bracket lies between 1/27 and 1, so no step goes
// below zero.
constexpr int kSeriesTerms = 13;
constexpr auto kOddReciprocals = [] {
  std::array<u128, kSeriesTerms> table{};
  for (int k = 0; k < kSeriesTerms; ++k) table[k] = kOne / static_cast<unsigned>(2 * k + 1);
  table[0] = kOne;
  return table;
}();

u128 Series(u128 z) {
  u128 bracket = kOddReciprocals[kSeriesTerms - 1];
  for (int k = kSeriesTerms - 2; k >= 0; --k) bracket = kOddReciprocals[k] - FixedTimes(z, bracket);
  return bracket;
}

// A finite operand, |value| = m × 2^(e - 63) with bit 63 of m set unless the value is 0.
struct Operand {
  bool negative;
  std::uint64_t m;
  int e;
};

// False for the infinities, NaNs and the encodings the unit refuses (a nonzero exponent
// without the integer bit).
bool Decode(SoftExtended value, Operand& operand) {
  int field = format::ExponentField(value);
  std::uint64_t m = value.significand;
  if (field == format::kExponentMask) return false;
  if (field != 0 && (m & format::kIntegerBit) == 0) return false;
  operand.negative = (value.sign_exponent & format::kSignBit) != 0;
  operand.m = m;
  operand.e = field - format::kExponentBias;
  if (field == 0 && m != 0) {  // a denormal, brought into the normal form
    int shift = std::countl_zero(m);
    operand.m = m << shift;
    operand.e = 1 - format::kExponentBias - shift;
  }
  return true;
}

bool AtMost(const Operand& a, const Operand& b) {
  if (a.m == 0) return true;
  if (b.m == 0) return false;
  return a.e != b.e ? a.e < b.e : a.m <= b.m;
}

// atan(a/b) for 0 < a <= b.
Wide ArcTangentOfRatio(const Operand& a, const Operand& b) {
  // a·2^128/b in two steps of 64 bits, as the software division does: between 2^127 and 2^129.
  u128 numerator = u128{a.m} << 64;
  u128 high = numerator / b.m;
  u128 low = ((numerator % b.m) << 64) / b.m;
  Wide t = high >> 64 ? Wide{(high << 63) | (low >> 1), a.e - b.e - 127}
                      : Wide{(high << 64) | low, a.e - b.e - 128};
  if (t.e + 127 < -5) {
    u128 z = ToFixed(Times(t, t), kFraction);
    return Times(t, {Series(z), -kFraction});
  }
  u128 fixed_t = ToFixed(t, kFraction);
  unsigned j = static_cast<unsigned>((fixed_t + (u128{1} << (kFraction - 5))) >> (kFraction - 4));
  u128 c = u128{j} << (kFraction - 4);
  u128 denominator = kOne + (fixed_t >> 4) * j;
  bool below = fixed_t < c;
  u128 r = FixedQuotient(below ? c - fixed_t : fixed_t - c, denominator);
  u128 arctangent_r = FixedTimes(r, Series(FixedTimes(r, r)));
  u128 angle =
      below ? kArcTangentOfSixteenths[j] - arctangent_r : kArcTangentOfSixteenths[j] + arctangent_r;
  return Normalized(angle, -kFraction);
}

// The magnitude of the angle of (x, y) from +x, in radians: atan(small/large) turned into
// pi/2 - that when |y| > |x|, and into pi - that when x is negative (or -0).
struct Angle {
  Wide reduced;
  bool steep;
  bool backward;
};

Angle AngleOf(const Operand& y, const Operand& x) {
  Angle angle{{0, 0}, !AtMost(y, x), x.negative};
  const Operand& small = angle.steep ? x : y;
  const Operand& large = angle.steep ? y : x;
  if (small.m != 0) angle.reduced = ArcTangentOfRatio(small, large);
  return angle;
}

// The folded angle in fixed point; only for a steep or backward angle, which is at least pi/4.
u128 Folded(const Angle& angle) {
  u128 value = ToFixed(angle.reduced, kFraction);
  if (angle.steep) value = kHalfPi - value;
  if (angle.backward) value = kPi - value;
  return value;
}

SoftExtended Rounded(bool negative, Wide w) {
  if (w.m == 0) return {0, static_cast<std::uint16_t>(negative ? format::kSignBit : 0)};
  return SoftRound(negative, w.m, w.e).value;  // an angle never overflows
}

struct Result {
  SoftExtended value;
  bool invalid;
};

Result SoftArcTangent2(SoftExtended y_bits, SoftExtended x_bits) {
  Operand y, x;
  if (!Decode(y_bits, y) || !Decode(x_bits, x)) return {format::kIndefinite, true};
  Angle angle = AngleOf(y, x);
  if (!angle.steep && !angle.backward) return {Rounded(y.negative, angle.reduced), false};
  return {Rounded(y.negative, Normalized(Folded(angle), -kFraction)), false};
}

// 360 degrees in fixed point with 118 fraction bits.
constexpr int kDegreeFraction = 118;
constexpr u128 kFullTurn = u128{360} << kDegreeFraction;

Result SoftAzimuthDegrees(SoftExtended dx_bits, SoftExtended dy_bits) {
  Operand dx, dy;
  if (!Decode(dx_bits, dx) || !Decode(dy_bits, dy)) return {format::kIndefinite, true};
  if (dx.m == 0 && dy.m == 0) return {{0, 0}, false};
  // The angle from +y towards +x is the arctangent of (dx, dy) with the roles of x and y
  // swapped; a negative dx turns it into 360 minus that.
  Angle angle = AngleOf(dx, dy);
  Wide radians =
      !angle.steep && !angle.backward ? angle.reduced : Normalized(Folded(angle), -kFraction);
  Wide degrees = Times(radians, kDegreesPerRadian);
  if (!dx.negative) return {Rounded(false, degrees), false};
  SoftExtended turned =
      Rounded(false, Normalized(kFullTurn - ToFixed(degrees, kDegreeFraction), -kDegreeFraction));
  constexpr SoftExtended kRoundTurn = {0xB400000000000000, format::kExponentBias + 8};
  if (turned.significand == kRoundTurn.significand &&
      turned.sign_exponent == kRoundTurn.sign_exponent) {
    return {{0, 0}, false};
  }
  return {turned, false};
}

Extended Checked(Result result) {
  if (result.invalid) RaiseFault(Fault::kInvalidOperation);
  return FromBits(result.value);
}

}  // namespace

Extended ArcTangent2(Extended y, Extended x) {
  return Checked(SoftArcTangent2(BitsOf(y), BitsOf(x)));
}

Extended AzimuthDegrees(Extended dx, Extended dy) {
  return Checked(SoftAzimuthDegrees(BitsOf(dx), BitsOf(dy)));
}

}  // namespace extended
