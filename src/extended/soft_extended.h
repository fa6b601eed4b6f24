// The 80-bit extended format computed with integers, for processors that lack it: a 64-bit
// significand and a 15-bit exponent, every result rounded to nearest with ties to even, with
// the results, the denormals and the exceptions of the x87 unit under the program's control
// settings. The operations only report their exceptions; the caller decides what a fault does.
// Written on a 64-bit integer significand with 128-bit intermediates rather than on a
// multiprecision library: the denormals, the single rounding of a store into a double and the
// unit's rules for NaNs and unsupported encodings must come out exactly, and each operation
// stays short enough to check by reading.
#pragma once

#include <bit>
#include <cstdint>

#include "extended/format.h"

namespace extended {

// Exceptions an operation raised, as bits at the places the x87 status word gives them.
// Denormal operands, underflow and inexact results give their default results silently and
// are not reported.
inline constexpr unsigned kInvalidOperation = 0x01;
inline constexpr unsigned kDivisionByZero = 0x04;
inline constexpr unsigned kOverflow = 0x08;

// A result and the exceptions met on the way to it. With an exception the value is what the
// hardware gives with that exception masked.
struct SoftOutcome {
  SoftExtended value;
  unsigned exceptions;
};
struct DoubleOutcome {
  double value;
  unsigned exceptions;
};
struct IntegerOutcome {
  std::int64_t value;
  unsigned exceptions;
};

enum class Ordering { kLess, kEqual, kGreater, kUnordered };
struct OrderingOutcome {
  Ordering ordering;
  unsigned exceptions;
};

SoftOutcome SoftAdd(SoftExtended a, SoftExtended b);
SoftOutcome SoftSubtract(SoftExtended a, SoftExtended b);
SoftOutcome SoftMultiply(SoftExtended a, SoftExtended b);
SoftOutcome SoftDivide(SoftExtended a, SoftExtended b);

// The square root, rounded once. Of a negative value other than -0 it is an invalid
// operation; -0 gives -0 and +infinity +infinity.
SoftOutcome SoftSquareRoot(SoftExtended a);

// m × 2^scale (m nonzero) rounded once to the format, to nearest with ties to even, the
// denormals and the overflow included: for functions of our own that work out their result
// exactly or to many more bits with integers. The lowest bit of m may stand for all the bits
// below it.
SoftOutcome SoftRound(bool negative, unsigned __int128 m, int scale);

// Quiet comparison: a NaN makes the operands unordered, and only a signalling NaN is an
// invalid operation. Zeros of either sign are equal.
OrderingOutcome SoftCompare(SoftExtended a, SoftExtended b);

// Widening is exact; only a signalling NaN raises (invalid), and comes back quiet.
constexpr SoftOutcome SoftFromDouble(double value);
SoftExtended SoftFromInteger(std::int64_t value);
SoftExtended SoftFromUnsigned(std::uint64_t value);

// The store into a double: rounded once to 53 bits, or to the double's denormal grid below its
// normal range. A value that rounds beyond the largest double is an overflow.
DoubleOutcome SoftToDouble(SoftExtended value);

// The integer store: rounded to the nearest integer, ties to even. A value outside the signed
// 64-bit range, an infinity or a NaN is an invalid operation.
IntegerOutcome SoftRoundToInteger(SoftExtended value);

// Sign changes touch the sign bit alone and never raise.
inline SoftExtended SoftNegate(SoftExtended value) {
  return {value.significand, static_cast<std::uint16_t>(value.sign_exponent ^ format::kSignBit)};
}
inline SoftExtended SoftAbs(SoftExtended value) {
  return {value.significand, static_cast<std::uint16_t>(format::ExponentField(value))};
}

constexpr SoftOutcome SoftFromDouble(double value) {
  using format::kIntegerBit;
  using format::kQuietBit;
  // The double's fraction moves up under the explicit integer bit.
  constexpr int kFractionShift = format::kSignificandBits - 1 - format::kDoubleFractionBits;
  format::DoubleFields fields = format::DecodeDouble(value);
  std::uint16_t sign = fields.negative ? format::kSignBit : 0;
  int biased = fields.biased_exponent;
  std::uint64_t fraction = fields.fraction;
  if (biased == format::kDoubleSpecialExponent) {
    std::uint16_t top = static_cast<std::uint16_t>(format::kExponentMask | sign);
    if (fraction == 0) return {{kIntegerBit, top}, 0};
    std::uint64_t payload = kIntegerBit | (fraction << kFractionShift);
    return {{payload | kQuietBit, top}, (payload & kQuietBit) != 0 ? 0u : kInvalidOperation};
  }
  if (biased == 0) {
    if (fraction == 0) return {{0, sign}, 0};
    // fraction x 2^-1074 with its top bit moved up to bit 63.
    format::DoubleSignificand exact = format::SignificandOf(fields);
    int shift = std::countl_zero(fraction);  // at least 12: the value becomes normal
    int exponent = exact.exponent + format::kSignificandBits - 1 - shift;
    return {
        {fraction << shift, static_cast<std::uint16_t>((exponent + format::kExponentBias) | sign)},
        0};
  }
  return {{kIntegerBit | (fraction << kFractionShift),
           static_cast<std::uint16_t>(
               (biased - format::kDoubleExponentBias + format::kExponentBias) | sign)},
          0};
}

}  // namespace extended
