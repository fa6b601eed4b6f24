// The 80-bit extended format computed with integers, for processors that lack it: a 64-bit
// significand and a 15-bit exponent, every result rounded to nearest with ties to even, with
// the results, the denormals and the exceptions of the x87 unit under the program's control
// settings. The operations only report their exceptions; the caller decides what a fault does.
#pragma once

#include <cstdint>

namespace extended {

// The x87 80-bit extended format as the hardware lays it out in memory: a 64-bit
// significand with an explicit integer bit, then sign (bit 15) and a 15-bit exponent biased by
// 16383.
struct SoftExtended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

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

// Quiet comparison: a NaN makes the operands unordered, and only a signalling NaN is an
// invalid operation. Zeros of either sign are equal.
OrderingOutcome SoftCompare(SoftExtended a, SoftExtended b);

// Widening is exact; only a signalling NaN raises (invalid), and comes back quiet.
SoftOutcome SoftFromDouble(double value);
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
  return {value.significand, static_cast<std::uint16_t>(value.sign_exponent ^ 0x8000)};
}
inline SoftExtended SoftAbs(SoftExtended value) {
  return {value.significand, static_cast<std::uint16_t>(value.sign_exponent & 0x7FFF)};
}

}  // namespace extended
