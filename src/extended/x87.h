// The extended type as the x87 unit provides it: long double, with the faults the unit traps
// once the floating-point environment is set. Included through extended/extended.h.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10,
              "long double must be the x87 80-bit extended format");
static_assert(DBL_MANT_DIG == 53 && DBL_MAX_EXP == 1024, "double must be IEEE binary64");

namespace extended {

using Extended = long double;

struct SineCosine {
  Extended sine;
  Extended cosine;
};

// Every step is exact (64 bits fit the significand, and scaling by a power of two inside the
// normal range loses nothing), so the constant is the value written.
constexpr Extended FromParts(std::uint64_t significand, int exponent) {
  long double value = static_cast<long double>(significand);
  for (; exponent >= 64; exponent -= 64) value *= 0x1p64L;
  for (; exponent <= -64; exponent += 64) value *= 0x1p-64L;
  for (; exponent > 0; --exponent) value *= 2.0L;
  for (; exponent < 0; ++exponent) value *= 0.5L;
  return value;
}

inline Extended FromUnsigned(std::uint64_t value) {
  return static_cast<long double>(value);
}

constexpr Extended Infinity() {
  return __builtin_infl();
}

inline int BiasedExponent(Extended value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  return (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
}

// Rounds an extended value into a double the way a store to a double variable does. A value
// beyond the double range raises the overflow fault here, before anything else happens.
inline double StoreDouble(Extended value) {
  double stored;
  asm volatile(
      "fstpl %0\n\t"
      "fwait"
      : "=m"(stored)
      : "t"(value)
      : "st");
  return stored;
}

// Rounds to the nearest integer, ties to even, as the hardware's integer store does.
inline long long RoundToInteger(Extended value) {
  long long result;
  asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

// Sine and cosine as the hardware computes them, in one instruction, on the radian value as
// it is; the pair is bit for bit what the separate sine and cosine instructions give. The
// hardware leaves an argument of magnitude 2^63 or more unreduced (C2 set, nothing pushed);
// such an angle yields 0 for both. An infinite argument is an invalid operation and faults.
inline SineCosine SineAndCosine(Extended radians) {
  long double sine;
  long double cosine;
  asm volatile(
      "fsincos\n\t"
      "fwait\n\t"
      "fnstsw %%ax\n\t"
      "testw $0x0400, %%ax\n\t"
      "jz 1%=f\n\t"
      "fstp %%st(0)\n\t"
      "fldz\n\t"
      "fldz\n"
      "1%=:"
      : "=t"(cosine), "=u"(sine)
      : "0"(radians)
      : "ax", "cc");
  return {sine, cosine};
}

}  // namespace extended
