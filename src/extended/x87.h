// The extended type as the x87 unit provides it: long double, with the faults the unit traps
// once the floating-point environment is set. Included through extended/extended.h.
#pragma once

#include <emmintrin.h>

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended/format.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10,
              "long double must be the x87 80-bit extended format");
static_assert(DBL_MANT_DIG == 53 && DBL_MAX_EXP == 1024, "double must be IEEE binary64");

namespace extended {

using Extended = long double;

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

// The bits of a value in the format's layout, and back: the significand in the first eight
// bytes, sign and exponent in the next two. A value comes out of the unit as one 10-byte
// store, which the processor hands on to loads of 8 and 2 bytes within it; a 16-byte load
// reaching past it waits for memory (about 5 ns more a round trip, measured on x86-64). Into
// the unit a 16-byte value moves as one integer, as fast as in pieces.
inline SoftExtended BitsOf(Extended value) {
  SoftExtended bits;
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.sign_exponent);
  return bits;
}

inline Extended FromBits(SoftExtended bits) {
  Extended value = 0;
  if constexpr (sizeof value == 16) {
    unsigned __int128 whole =
        (static_cast<unsigned __int128>(bits.sign_exponent) << 64) | bits.significand;
    std::memcpy(&value, &whole, sizeof whole);
  } else {
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.sign_exponent,
                sizeof bits.sign_exponent);
  }
  return value;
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

}  // namespace extended
