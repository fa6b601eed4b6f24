// The 80-bit extended format: its layout and the constants every piece of code that looks at
// the bits of a value takes from here (the software arithmetic, the software sine and cosine,
// the x87 type's accessors, the real writer through them).
#pragma once

#include <cstdint>

namespace extended {

// A value as the x87 unit lays it out in memory: a 64-bit significand with an explicit
// integer bit, then the sign (bit 15) and a 15-bit biased exponent.
struct SoftExtended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

namespace format {

inline constexpr int kExponentBits = 15;
inline constexpr int kExponentBias = 16383;
// The exponent field's largest value marks the infinities and NaNs.
inline constexpr std::uint16_t kExponentMask = (1u << kExponentBits) - 1;
inline constexpr std::uint16_t kSignBit = 1u << kExponentBits;
inline constexpr int kSignificandBits = 64;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// What the unit gives for a masked invalid operation: the negative quiet NaN "indefinite".
inline constexpr SoftExtended kIndefinite{kIntegerBit | kQuietBit, kSignBit | kExponentMask};

inline constexpr int ExponentField(SoftExtended value) {
  return value.sign_exponent & kExponentMask;
}

// Rounding a wider value to the 64-bit significand, to nearest with ties to even: whether the
// kept bits go up, given the first bit below them and whether any bit further below is set.
inline constexpr bool RoundsUp(std::uint64_t kept, bool half_bit, bool below_half) {
  return half_bit && (below_half || (kept & 1) != 0);
}

// The kept bits one unit of the last place up; a carry out of the top gives the next power of
// two, the integer bit alone one binade higher.
inline constexpr void RoundUp(std::uint64_t& kept, int& exponent) {
  if (++kept == 0) {
    kept = kIntegerBit;
    ++exponent;
  }
}

}  // namespace format
}  // namespace extended
