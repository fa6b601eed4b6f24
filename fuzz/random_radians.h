// Seeded random arguments for the long checks of the sine and cosine.
#pragma once

#include <cstdint>
#include <random>

namespace random_radians {

// A random long double with magnitude in [2^low, 2^high), any 64-bit significand, either sign.
inline long double InBinades(std::mt19937_64& random, int low, int high) {
  long double significand =
      static_cast<long double>(random() | (std::uint64_t{1} << 63)) * 0x1p-63L;
  int exponent = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low));
  long double magnitude = significand;
  for (int e = 0; e < exponent; ++e) magnitude *= 2;
  for (int e = 0; e > exponent; --e) magnitude /= 2;
  return (random() & 1) ? -magnitude : magnitude;
}

}  // namespace random_radians
