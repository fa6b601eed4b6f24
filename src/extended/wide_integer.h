// The unsigned 128-bit integer arithmetic the sine, cosine and arctangent are computed with:
// 256-bit products and values normalised to a 128-bit significand. Every step is an integer
// operation, so every processor and compiler gives the same bits.
#pragma once

#include <bit>
#include <cstdint>

namespace extended::wide {

using u128 = unsigned __int128;

// A positive value m × 2^e with the top bit of m set.
struct Wide {
  u128 m;
  int e;
};

constexpr int LeadingZeros(u128 m) {
  return m >> 64 ? std::countl_zero(static_cast<std::uint64_t>(m >> 64))
                 : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

constexpr Wide Normalized(u128 m, int e) {
  int shift = LeadingZeros(m);
  return {m << shift, e - shift};
}

// The full 256-bit product of two 128-bit integers.
struct Product {
  u128 high;
  u128 low;
};

constexpr Product Multiply(u128 a, u128 b) {
  u128 a_low = static_cast<std::uint64_t>(a), a_high = a >> 64;
  u128 b_low = static_cast<std::uint64_t>(b), b_high = b >> 64;
  u128 low_low = a_low * b_low;
  u128 cross1 = a_high * b_low;
  u128 cross2 = a_low * b_high;
  u128 middle =
      (low_low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
  u128 high = a_high * b_high + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
  return {high, (middle << 64) | static_cast<std::uint64_t>(low_low)};
}

}  // namespace extended::wide
