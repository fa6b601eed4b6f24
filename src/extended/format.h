// The 80-bit extended format: its layout and the constants every piece of code that looks at
// the bits of a value takes from here (the software arithmetic, the software sine and cosine,
// the x87 type's accessors, the real writer through them).
#pragma once

#include <bit>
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

// A double as IEEE 754 lays out its 64 bits: the sign, an 11-bit biased exponent, and 52 bits of
// fraction below an implicit integer bit.
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDoubleExponentBias = 1023;
// The biased exponent of the infinities and NaNs; 0 is that of zero and the subnormals.
inline constexpr int kDoubleSpecialExponent = 0x7FF;

struct DoubleFields {
  bool negative;
  int biased_exponent;
  std::uint64_t fraction;
};

inline constexpr DoubleFields DecodeDouble(double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  return {(bits >> 63) != 0, static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF),
          bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1)};
}

// The value as an integer significand times a power of two: exact for every finite double.
struct DoubleSignificand {
  std::uint64_t significand;
  int exponent;
};

inline constexpr DoubleSignificand SignificandOf(DoubleFields fields) {
  constexpr int kLowestExponent = 1 - kDoubleExponentBias - kDoubleFractionBits;  // -1074
  if (fields.biased_exponent == 0) return {fields.fraction, kLowestExponent};
  return {fields.fraction | (std::uint64_t{1} << kDoubleFractionBits),
          fields.biased_exponent - kDoubleExponentBias - kDoubleFractionBits};
}

}  // namespace format
}  // namespace extended
