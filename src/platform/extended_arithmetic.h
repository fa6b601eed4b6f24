// The 80-bit extended arithmetic every calculation runs in, and the few places where it
// meets a 64-bit double. The program's figures depend on the x87 format: a 64-bit
// significand with round to nearest, and faults raised exactly where a value leaves range.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10,
              "long double must be the x87 80-bit extended format");
static_assert(DBL_MANT_DIG == 53 && DBL_MAX_EXP == 1024, "double must be IEEE binary64");

namespace platform {

// Rounds an extended value into a double the way a store to a double variable does. A value
// beyond the double range raises the overflow fault here, before anything else happens.
inline double StoreDouble(long double value) {
  double stored;
  asm volatile(
      "fstpl %0\n\t"
      "fwait"
      : "=m"(stored)
      : "t"(value)
      : "st");
  return stored;
}

// Sine and cosine as the hardware computes them, in one instruction, on the radian value as
// it is; the pair is bit for bit what the separate sine and cosine instructions give. The
// hardware leaves an argument of magnitude 2^63 or more unreduced (C2 set, nothing pushed);
// such an angle yields 0 for both. An infinite argument is an invalid operation and faults.
struct SineAndCosine {
  long double sine;
  long double cosine;
};

inline SineAndCosine HardwareSineAndCosine(long double radians) {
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

}  // namespace platform

namespace platform {

// Rounds to the nearest integer, ties to even, as the hardware's integer store does. The
// value must lie within the signed 64-bit range.
inline long long RoundToInteger(long double value) {
  long long result;
  asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

}  // namespace platform
