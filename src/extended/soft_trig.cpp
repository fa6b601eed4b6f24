#include "extended/soft_trig.h"

#include <array>
#include <bit>
#include <cstdint>

#include "extended/fast_sine_cosine.h"
#include "extended/wide_integer.h"

namespace extended {
namespace {

using wide::Multiply;
using wide::Normalized;
using wide::Product;
using wide::u128;
using wide::Wide;

using format::kExponentBias;
using format::kIntegerBit;
using format::kSignBit;

// The hardware reduces against pi rounded to 66 bits: 0x3.243F6A8885A308D3 (the next bits of
// pi are 0.313..., so rounding and truncating agree). Held as pi × 2^64.
constexpr u128 kPi66 = (u128{0x3} << 64) | 0x243F6A8885A308D3;

// Product truncated to 128 bits (relative error below 2^-127).
Wide Multiply(Wide a, Wide b) {
  Product p = Multiply(a.m, b.m);
  if (p.high >> 127) return {p.high, a.e + b.e + 128};
  return {(p.high << 1) | (p.low >> 127), a.e + b.e + 127};
}

// Quotient by a small integer, truncated to 128 bits.
Wide Divide(Wide a, std::uint32_t divisor) {
  u128 quotient = a.m / divisor;
  u128 remainder = a.m % divisor;
  int shift = std::countl_zero(static_cast<std::uint64_t>(quotient >> 64));
  return {(quotient << shift) | ((remainder << shift) / divisor), a.e - shift};
}

// Fixed point with two integer bits: kOne is 1.0. Every value below lies in [0, 1].
constexpr int kFixedBits = 126;
constexpr u128 kOne = u128{1} << kFixedBits;

u128 MultiplyFixed(u128 a, u128 b) {
  Product p = Multiply(a, b);
  return (p.high << (128 - kFixedBits)) | (p.low >> kFixedBits);
}

u128 ToFixed(Wide w) {
  int shift = -(w.e + kFixedBits);  // w < 1 makes this at least 2
  return shift >= 128 ? 0 : w.m >> shift;
}

// Steps of the nested series below. For z up to (pi/4)^2 the first term left out is below
// 2^-170, far under the rounding error of the steps.
constexpr int kSeriesTerms = 18;

// (sin(r) - r)/(r z) × -6 and (1 - cos(r))/z × 2 as nested brackets, r² = z:
// 1 - z/(4·5) (1 - z/(6·7) (...)) and 1 - z/(3·4) (1 - z/(5·6) (...)). Each step's error is a
// unit or two of 2^-126 and is damped by the z/(k(k+1)) of the step around it.
// The step divisors k(k+1) of both series, with their reciprocals floor((2^128 - 1) / k(k+1)):
// a 128-bit division by a variable is a slow library routine, a product by the reciprocal is
// four multiplications.
constexpr int kLargestFactor = 3 + 2 * kSeriesTerms;

struct StepDivisor {
  std::uint32_t divisor;
  u128 reciprocal;
};

constexpr auto kStepDivisors = [] {
  std::array<StepDivisor, kLargestFactor + 1> table{};
  for (int k = 1; k <= kLargestFactor; ++k) {
    std::uint32_t divisor = static_cast<std::uint32_t>(k * (k + 1));
    table[k] = {divisor, ~u128{0} / divisor};
  }
  return table;
}();

// floor(x / d), exactly the quotient of the division. The high half of x times the reciprocal
// is at most that quotient and less than 1 + 1/d below x/d, so at most two steps up reach it.
u128 DivideByStep(u128 x, const StepDivisor& d) {
  u128 quotient = Multiply(x, d.reciprocal).high;
  u128 remainder = x - quotient * d.divisor;
  while (remainder >= d.divisor) {
    ++quotient;
    remainder -= d.divisor;
  }
  return quotient;
}

u128 NestedSeries(u128 z, int first_factor) {
  u128 bracket = kOne;
  for (int k = first_factor + 2 * (kSeriesTerms - 1); k >= first_factor; k -= 2) {
    bracket = kOne - DivideByStep(MultiplyFixed(z, bracket), kStepDivisors[k]);
  }
  return bracket;
}

Wide FixedToWide(u128 fixed) {
  return Normalized(fixed, -kFixedBits);
}

// A 256-bit unsigned integer, high half first.
struct Wide256 {
  u128 high;
  u128 low;
};

// lead - correction rounded to a 64-bit significand, to nearest with ties to even. The
// difference is formed in a 256-bit window headed by lead; the correction is less than half
// of lead, and its bits that fall below the window still decide the rounding.
SoftExtended LeadMinusCorrection(Wide lead, Wide correction, bool negative) {
  int base = lead.e - 128;  // exponent of the window's lowest bit
  int shift = correction.e - base;
  Wide256 c{0, 0};
  bool sticky = false;
  if (shift > 0) {  // at most 127, the correction being less than half of lead
    c = {correction.m >> (128 - shift), correction.m << shift};
  } else if (shift == 0) {
    c = {0, correction.m};
  } else if (shift > -128) {
    c = {0, correction.m >> -shift};
    sticky = (correction.m << (128 + shift)) != 0;
  } else {
    sticky = true;
  }
  // The exact difference lies in (d, d + 1) when bits were lost: d = lead - c - 1, plus sticky.
  Wide256 d{lead.m, 0};
  u128 subtrahend_low = c.low + (sticky ? 1 : 0);
  u128 borrow_in = subtrahend_low < c.low ? 1 : 0;
  u128 borrow = d.low < subtrahend_low ? 1 : 0;
  d.low -= subtrahend_low;
  d.high -= c.high + borrow + borrow_in;

  if (!(d.high >> 127)) {  // the difference fell below a power of two
    d.high = (d.high << 1) | (d.low >> 127);
    d.low <<= 1;
    --base;
  }
  std::uint64_t significand = static_cast<std::uint64_t>(d.high >> 64);
  std::uint64_t rest = static_cast<std::uint64_t>(d.high);
  bool round_bit = rest >> 63;
  bool beyond_half = (rest << 1) != 0 || d.low != 0 || sticky;
  int exponent = base + 192 + 63;  // of the significand's integer bit
  if (format::RoundsUp(significand, round_bit, beyond_half)) format::RoundUp(significand, exponent);
  std::uint16_t sign_exponent = static_cast<std::uint16_t>(exponent + kExponentBias);
  if (negative) sign_exponent |= kSignBit;
  return {significand, sign_exponent};
}

// sin r = r - r z/6 × bracket and cos r = 1 - z/2 × bracket, z = r². The leading term is
// exact and the correction, good to about 2^-124 of itself, is at most a tenth of r or a third
// of 1, so the difference is good to about 2^-126 before its rounding to 64 bits. Only an exact
// value that close to a halfway point could round the wrong way; near r = 2^-31, where the
// terms line up with halfway points, the correction is so small that its error is 2^-180.
SoftExtended SineOfReduced(Wide r, bool negative) {
  Wide z = Multiply(r, r);
  Wide bracket = FixedToWide(NestedSeries(ToFixed(z), 4));
  Wide correction = Divide(Multiply(Multiply(r, z), bracket), 6);
  return LeadMinusCorrection(r, correction, negative);
}

SoftExtended CosineOfReduced(Wide r, bool negative) {
  Wide z = Multiply(r, r);
  Wide correction = Multiply(z, FixedToWide(NestedSeries(ToFixed(z), 3)));
  --correction.e;
  return LeadMinusCorrection({u128{1} << 127, -127}, correction, negative);
}

// The argument as x = q × p/2 + r with p the 66-bit pi, |r| <= p/4 and r exact.
struct Reduced {
  u128 magnitude;  // |r| × 2^127: exact, r being a whole multiple of 2^-65 or the argument
  bool r_negative;
  unsigned quadrant;  // q mod 4
};

// floor(2^129 / kPi66) < 2^64, by long division: a product by it stands in for the slow
// 128-bit division by kPi66.
constexpr std::uint64_t kPi66Reciprocal = [] {
  u128 quotient = 0, remainder = 1;
  for (int bit = 0; bit < 129; ++bit) {
    remainder <<= 1;  // kPi66 < 2^66 keeps this from overflowing
    quotient <<= 1;
    if (remainder >= kPi66) {
      remainder -= kPi66;
      quotient |= 1;
    }
  }
  return static_cast<std::uint64_t>(quotient);
}();

// |x| = m × 2^(exponent - 63), with 2^-32 <= |x| < 2^63.
inline Reduced Reduce(std::uint64_t m, int exponent) {
  if (exponent < -2) return {u128{m} << (exponent + 64), false, 0};
  // |x| × 2^65 is an integer of at most 128 bits, and p/2 × 2^65 is kPi66. kPi66 is odd, so
  // |x| never lies halfway between two multiples of p/2.
  u128 scaled = u128{m} << (exponent + 2);
  // scaled / kPi66 = m × 2^(exponent + 2) / kPi66, and m × kPi66Reciprocal / 2^(127 -
  // exponent) falls short of it by less than m / 2^(127 - exponent) <= 1/2: the floor of the
  // quotient is the estimate or one more. Below 1 the quotient is 0. It is below 2^63 and
  // the remainder below 2 kPi66, so the product and the difference may wrap modulo 2^128
  // and still give the remainder exactly.
  std::uint64_t quotient =
      exponent < 0
          ? 0
          : static_cast<std::uint64_t>((u128{m} * kPi66Reciprocal) >> 64) >> (63 - exponent);
  u128 remainder = scaled - u128{quotient} * kPi66;
  if (remainder >= kPi66) {
    ++quotient;
    remainder -= kPi66;
  }
  bool r_negative = remainder > kPi66 / 2;
  if (r_negative) {
    ++quotient;
    remainder = kPi66 - remainder;
  }
  // The remainder is never 0: the odd kPi66 would have to divide the 64-bit significand.
  return {remainder << 62, r_negative, static_cast<unsigned>(quotient) & 3};
}

constexpr SoftExtended kPositiveZero{0, 0};
constexpr SoftExtended kOneValue{kIntegerBit, kExponentBias};

// |sin r| and |cos r|, from the quick evaluation where its rounding test settles them.
struct Magnitudes {
  SoftExtended sine;
  SoftExtended cosine;
  bool sine_fell_back;
  bool cosine_fell_back;
};

// Out of line: the quick path below settles all but about one result in 10,000.
[[gnu::noinline]] SoftExtended ExactSineOfReduced(u128 r) {
  return SineOfReduced(Normalized(r, -127), false);
}
[[gnu::noinline]] SoftExtended ExactCosineOfReduced(u128 r) {
  return CosineOfReduced(Normalized(r, -127), false);
}

inline Magnitudes OfReduced(u128 r, TrigPath path) {
  if (path == TrigPath::kExactOnly) {
    return {ExactSineOfReduced(r), ExactCosineOfReduced(r), false, false};
  }
  MaybeRoundedPair quick = FastSineAndCosineOfReduced(r);
  return {quick.sine.settled ? quick.sine.value : ExactSineOfReduced(r),
          quick.cosine.settled ? quick.cosine.value : ExactCosineOfReduced(r), !quick.sine.settled,
          !quick.cosine.settled};
}

SoftExtended WithSign(SoftExtended magnitude, bool negative) {
  if (negative) magnitude.sign_exponent |= kSignBit;
  return magnitude;
}

// By quadrant, sin(x) is sin r, cos r, -sin r, -cos r, and sin(-x) = -sin(x); cos(x) is
// cos r, -sin r, -cos r, sin r, and cos(-x) = cos(x).
inline TrigOutcome OfArgument(const Reduced& r, bool x_negative, TrigPath path) {
  Magnitudes of_r = OfReduced(r.magnitude, path);
  bool odd = r.quadrant & 1;
  bool sine_negative = ((r.quadrant >= 2) != (!odd && r.r_negative)) != x_negative;
  bool cosine_negative = (r.quadrant == 1 || r.quadrant == 2) != (odd && r.r_negative);
  SoftExtended sine = WithSign(odd ? of_r.cosine : of_r.sine, sine_negative);
  SoftExtended cosine = WithSign(odd ? of_r.sine : of_r.cosine, cosine_negative);
  bool sine_fell_back = odd ? of_r.cosine_fell_back : of_r.sine_fell_back;
  bool cosine_fell_back = odd ? of_r.sine_fell_back : of_r.cosine_fell_back;
  return {{sine, cosine, false}, sine_fell_back, cosine_fell_back};
}

// Infinities, NaNs and unnormals (a nonzero exponent without the integer bit) are invalid
// operands to the hardware. Below 2^-32 in magnitude, x³/6 is less than half a unit in the
// last place of x, and x²/2 less than half a unit below 1: the sine rounds to x itself and the
// cosine to 1. An argument of magnitude 2^63 or more gives +0 for both.
// Inline in both entry points below, so that the program's own, SoftSineAndCosine, is one call
// with its path fixed.
inline TrigOutcome SineAndCosineBy(SoftExtended x, TrigPath path) {
  int field = format::ExponentField(x);
  if (field == format::kExponentMask || (field != 0 && !(x.significand & kIntegerBit))) {
    return {{format::kIndefinite, format::kIndefinite, true}, false, false};
  }
  int exponent = field - kExponentBias;
  if (x.significand == 0 || field == 0 || exponent < -32)
    return {{x, kOneValue, false}, false, false};
  if (exponent >= 63) return {{kPositiveZero, kPositiveZero, false}, false, false};
  return OfArgument(Reduce(x.significand, exponent), x.sign_exponent & kSignBit, path);
}

}  // namespace

TrigOutcome SoftSineAndCosineBy(SoftExtended x, TrigPath path) {
  return SineAndCosineBy(x, path);
}

TrigPair SoftSineAndCosine(SoftExtended x) {
  return SineAndCosineBy(x, TrigPath::kQuickFirst).pair;
}

}  // namespace extended
