// The one type every calculation of the program in the 80-bit extended format goes through:
// a 64-bit significand, round to nearest with ties to even, and a fault (Fault, which the
// run-time stop numbers) exactly where an operation is invalid, divides by zero or overflows.
//
// Extended: the value type, with + - * / (also with doubles, which widen exactly), unary
//   minus, the comparisons, and compound assignment.
// FromParts(significand, exponent): the constant significand × 2^exponent (significand with
//   its top bit set), exact and usable in constant expressions.
// FromUnsigned, Infinity: exact conversions.
// BitsOf, FromBits: a value's bits in the format's layout (extended/format.h), and back.
// BinaryExponent: the e with 2^e <= value < 2^(e+1) of a positive normal value.
// StoreDouble: the store into a double, rounded once; beyond the double range it faults.
// FitsDouble: whether StoreDouble takes the value without that fault (false for infinities).
// RoundToInteger: the integer store, ties to even; the value must lie in the signed 64-bit
//   range.
// SineAndCosine: both of a radian value, correctly rounded, the same bits on every processor;
//   an argument of magnitude 2^63 or more gives 0 for both, an infinite or NaN one faults. Of
//   a double it is the same as of the double widened, without the trip through the x87 unit.
//
// On x86-64 the type is the hardware's long double and faults are the unit's own traps. With
// TEGRIX_SOFT_EXTENDED (any other processor, or by choice) it is computed with integers, bit
// for bit the same, and faults are checked after each operation. The sine and cosine are
// computed with integers on every build: processors of different makers round their own sine
// instructions differently.
#pragma once

#include "extended/fault.h"
#include "extended/format.h"
#include "extended/soft_extended.h"
#include "extended/soft_trig.h"

#if TEGRIX_SOFT_EXTENDED
#include "extended/software.h"
#else
#include "extended/x87.h"
#endif

namespace extended {

inline int BinaryExponent(Extended value) {
  return format::ExponentField(BitsOf(value)) - format::kExponentBias;
}

// The smallest magnitude that rounds past the largest double: 2^1024 - 2^970, halfway between
// that double and 2^1024, which the tie rounds to.
inline constexpr Extended kDoubleOverflowMagnitude = FromParts(0xFFFFFFFFFFFFFC00, 960);

inline bool FitsDouble(Extended value) {
  return value < kDoubleOverflowMagnitude && -value < kDoubleOverflowMagnitude;
}

struct SineCosine {
  Extended sine;
  Extended cosine;
};

// Inline, so that the results go from the integer bits straight into the caller's arithmetic.
// An infinite or NaN argument faults here, at the caller's own statement, as the hardware's
// sine instruction would.
inline SineCosine SineAndCosineOfBits(SoftExtended radians) {
  TrigPair pair = SoftSineAndCosine(radians);
  if (pair.invalid) RaiseFault(Fault::kInvalidOperation);
  return {FromBits(pair.sine), FromBits(pair.cosine)};
}

inline SineCosine SineAndCosine(Extended radians) {
  return SineAndCosineOfBits(BitsOf(radians));
}

inline SineCosine SineAndCosine(double radians) {
  SoftOutcome widened = SoftFromDouble(radians);
  // A signalling NaN raises when it is widened: the type's own widening does that.
  if (widened.exceptions != 0) return SineAndCosine(Extended(radians));
  return SineAndCosineOfBits(widened.value);
}

}  // namespace extended
