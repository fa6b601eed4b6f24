// The quick evaluation of the sine and cosine of a reduced argument, with a rounding test: each
// result comes back settled when the approximation's error bound already decides its rounding
// to 64 bits, and otherwise is left to the exact evaluation (extended/soft_trig.cpp). Defined
// here, inline, so that its one caller keeps the values in registers.
#pragma once

#include <array>
#include <cstdint>

#include "extended/format.h"
#include "extended/wide_integer.h"

namespace extended {

struct MaybeRounded {
  SoftExtended value;  // positive, rounded to nearest with ties to even; only when settled
  bool settled;
};

struct MaybeRoundedPair {
  MaybeRounded sine;
  MaybeRounded cosine;
};

// An approximation is y × 2^e, and the exact value lies strictly within error × 2^e of it.
struct Approximation {
  wide::u128 y;
  int e;
  wide::u128 error;
};

struct ApproximationPair {
  Approximation sine;
  Approximation cosine;
};

namespace quick {

using wide::LeadingZeros;
using wide::Product;
using wide::u128;
using wide::Wide;

// Fixed point with one integer bit: kOne is 1.0, a unit of the last place is 2^-127 (called u
// below). Every value lies in [0, 2).
inline constexpr int kFractionBits = 127;
inline constexpr u128 kOne = u128{1} << kFractionBits;

// floor(a × b / 2^127): too small by less than one u.
inline constexpr u128 MultiplyFixed(u128 a, u128 b) {
  Product p = wide::Multiply(a, b);
  return (p.high << 1) | (p.low >> 127);
}

// The argument is split as r = j/256 + t with j the nearest whole number, |t| <= 1/512.
inline constexpr int kTableBits = 8;
inline constexpr int kTablePoints = 202;  // j up to 201: pi/4 × 256 = 201.06...

struct TablePoint {
  u128 sine;
  u128 cosine;
};

// sin and cos of j/256 summed from their series at compile time. a and a² are exact; each
// term is floor(floor(term × a²) / (k(k+1))), less than 1.3 u below the exact term, and the
// tail left when a term comes to 0 is below 2 u: with at most 20 terms each value is within
// 30 u.
inline constexpr TablePoint SeriesAt(int j) {
  const u128 a = u128(j) << (kFractionBits - kTableBits);
  const u128 a2 = u128(j * j) << (kFractionBits - 2 * kTableBits);
  u128 sums[2][2] = {};  // [sine, cosine][added, subtracted]
  u128 sine_term = a;
  u128 cosine_term = kOne;
  for (int k = 0; sine_term != 0 || cosine_term != 0; ++k) {
    sums[0][k % 2] += sine_term;
    sums[1][k % 2] += cosine_term;
    sine_term = MultiplyFixed(sine_term, a2) / ((2 * k + 2) * (2 * k + 3));
    cosine_term = MultiplyFixed(cosine_term, a2) / ((2 * k + 1) * (2 * k + 2));
  }
  return {sums[0][0] - sums[0][1], sums[1][0] - sums[1][1]};
}

inline constexpr auto kTable = [] {
  std::array<TablePoint, kTablePoints> table{};
  for (int j = 0; j < kTablePoints; ++j) table[j] = SeriesAt(j);
  return table;
}();

// With z = t², sin t = t (1 - z P(z)) and cos t = 1 - z Q(z), the series cut after z^3:
// P = 1/3! - z/5! + z²/7! and Q = 1/2! - z/4! + z²/6!, in 64-bit fixed point with 64
// fraction bits. What is left out is below t z^4/9! <= 2^-99.5 and z^4/8! <= 2^-87.3.
inline constexpr std::uint64_t Reciprocal64(std::uint64_t n) {
  return static_cast<std::uint64_t>(((u128{1} << 64) + n / 2) / n);
}
inline constexpr std::uint64_t kP[] = {Reciprocal64(6), Reciprocal64(120), Reciprocal64(5040)};
inline constexpr std::uint64_t kQ[] = {Reciprocal64(2), Reciprocal64(24), Reciprocal64(720)};

// floor(a × b / 2^64).
inline constexpr std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((u128{a} * b) >> 64);
}

// c0 - z (c1 - z c2) with z × 2^64 given; every bracket is positive, z being at most 2^-18.
// Each product truncates by less than 2^-64, the coefficients are within 2^-65: the value is
// within 2^-63.
inline std::uint64_t Horner(const std::uint64_t (&c)[3], std::uint64_t z) {
  return c[0] - MultiplyHigh(z, c[1] - MultiplyHigh(z, c[2]));
}

// floor(a × b / 2^81) for a 128-bit a and a 64-bit b (less than 2 too small): a fixed-point
// value times a small term held with 81 fraction bits.
inline u128 MultiplyBySmall(u128 a, std::uint64_t b) {
  u128 high = (a >> 64) * b;
  u128 low = static_cast<std::uint64_t>(a) * u128{b};
  return (high >> 17) + (low >> 81);
}

// a × t / 2^127 for t < 2^118, less than 3 too small: the product of the low halves, below
// 2^128, is left out.
inline u128 MultiplyByArgument(u128 a, u128 t) {
  u128 a_high = a >> 64, a_low = static_cast<std::uint64_t>(a);
  u128 t_high = t >> 64, t_low = static_cast<std::uint64_t>(t);
  u128 middle = a_high * t_low + a_low * t_high;  // below 2^127 + 2^118
  return ((a_high * t_high) << 1) + (middle >> 63);
}

// The error bounds, in u for the fixed-point results, and in units of the last bit of the
// 128-bit significand for the sine of a small argument.
//
// t is held to 72 fraction bits (less than 2^-72 low) and z = t² to 81 (within 2^-79.4):
// z P and z Q, held to 81 fraction bits, are within z × 2^-63 + P or Q × 2^-79.4 + 2^-81
// plus the series left out, below 2^-79.6 and 2^-79.1.
//
// cos(j/256 ± t) = ca - ca z Q ∓ sa t (1 - z P), ca and sa the table's: ca is within 30 u,
// sa t is truncated once (3 u), ca z Q is within 2^-79.1 + 2 u, and sa t z P, the product
// of three 64-bit truncations (sa and t and z P), is within 2^-86.8. In all below 2^-78.9.
//
// sin(j/256 ± t) = sa - sa z Q ± ca t (1 - z P): likewise within sa × 2^-79.1 + 2^-86.8 +
// 40 u, which the bound for the sine, sa × 2^-78 + 2^-85, covers.
//
// Small argument (j = 0): cos r = 1 - z Q within 2^-79.1; sin r = r - r z P against the
// exact r, whose 64 top bits (2^-63 relative) take z P: the relative error is below 2^-79.5,
// plus one unit of the last bit.
inline constexpr u128 kCosineError = u128{1} << 49;     // 2^-78
inline constexpr u128 kSmallSineError = u128{1} << 49;  // of a significand of 2^127 or more
inline constexpr u128 kSineErrorFloor = u128{1} << 42;  // 2^-85
inline constexpr int kSineErrorScale = 78;              // sa × 2^-78

// The rounding test. The exact value lies strictly between y - error and y + error (times
// 2^e), and rounding to nearest never decreases: if both ends round to the same value, so
// does the exact one. It cannot lie on a halfway point itself, being the sine or cosine of a
// nonzero rational number.
// Settled when y - error and y + error round to the same value.
inline MaybeRounded Decide(Approximation a) {
  constexpr MaybeRounded kOpen{{0, 0}, false};
  int shift = LeadingZeros(a.y);
  // Normalised, with an error below a quarter unit of the last place: every value within it
  // keeps the 64 top bits of y or lies next to them across a power of two, and is rounded by
  // where the 64 bits below lie against one half.
  // Tested on 64 bits (a 128-bit shift by a variable count is several instructions): every
  // error bound is below 2^64.
  if (shift > 61 || a.error >> 64 != 0 || static_cast<std::uint64_t>(a.error) >> (61 - shift) != 0)
    return kOpen;
  u128 n = a.y << shift;
  std::uint64_t error = static_cast<std::uint64_t>(a.error) << shift;
  std::uint64_t significand = static_cast<std::uint64_t>(n >> 64);
  std::uint64_t rest = static_cast<std::uint64_t>(n);
  int exponent = a.e - shift + 127;  // of the significand's integer bit
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf + error) {
    format::RoundUp(significand, exponent);
  } else if (rest >= kHalf - error) {
    return kOpen;
  }
  return {{significand, static_cast<std::uint16_t>(exponent + format::kExponentBias)}, true};
}

// The approximation alone, for the checks of the error bound.
inline ApproximationPair ApproximateSineAndCosineOfReduced(u128 fixed_r) {
  int j = static_cast<int>((fixed_r + (kOne >> (kTableBits + 1))) >> (kFractionBits - kTableBits));
  u128 point = u128(j) << (kFractionBits - kTableBits);
  bool t_negative = fixed_r < point;
  u128 t = t_negative ? point - fixed_r : fixed_r - point;  // at most 2^118: |t| <= 1/512
  std::uint64_t t72 = static_cast<std::uint64_t>(t >> 55);  // t × 2^72, at most 2^63
  std::uint64_t z81 = static_cast<std::uint64_t>((u128{t72} * t72) >> 63);
  std::uint64_t z64 = z81 >> 17;
  std::uint64_t z_p81 = MultiplyHigh(z81, Horner(kP, z64));
  std::uint64_t z_q81 = MultiplyHigh(z81, Horner(kQ, z64));
  if (j == 0) {
    // sin r = r (1 - z P), formed against the exact r so that a small result keeps its
    // relative precision.
    Wide r = wide::Normalized(fixed_r, -kFractionBits);
    u128 correction = (u128{static_cast<std::uint64_t>(r.m >> 64)} * z_p81) >> 17;
    return {{r.m - correction, r.e, kSmallSineError},
            {kOne - (u128{z_q81} << 46), -kFractionBits, kCosineError}};
  }
  const TablePoint& a = kTable[j];
  // t (1 - z P) times the table's sine or cosine: the first product in full, the second, a
  // 2^-29.6 part of it, in 64 bits (t × 2^72 times z P × 2^81 gives t z P × 2^89, times the
  // top of the table's value × 2^63 gives 2^88).
  std::uint64_t t_z_p = MultiplyHigh(t72, z_p81);
  std::uint64_t sine_a_t_z_p = MultiplyHigh(static_cast<std::uint64_t>(a.sine >> 64), t_z_p);
  std::uint64_t cosine_a_t_z_p = MultiplyHigh(static_cast<std::uint64_t>(a.cosine >> 64), t_z_p);
  u128 sine_a_sine_t = MultiplyByArgument(a.sine, t) - (u128{sine_a_t_z_p} << 39);
  u128 cosine_a_sine_t = MultiplyByArgument(a.cosine, t) - (u128{cosine_a_t_z_p} << 39);
  u128 sine_a_cosine_t = a.sine - MultiplyBySmall(a.sine, z_q81);
  u128 cosine_a_cosine_t = a.cosine - MultiplyBySmall(a.cosine, z_q81);
  u128 sine = t_negative ? sine_a_cosine_t - cosine_a_sine_t : sine_a_cosine_t + cosine_a_sine_t;
  u128 cosine = t_negative ? cosine_a_cosine_t + sine_a_sine_t : cosine_a_cosine_t - sine_a_sine_t;
  u128 sine_error = (a.sine >> kSineErrorScale) + kSineErrorFloor;
  return {{sine, -kFractionBits, sine_error}, {cosine, -kFractionBits, kCosineError}};
}

// sin r and cos r for 0 < r <= pi/4 given as r × 2^127, a whole number.
inline MaybeRoundedPair FastSineAndCosineOfReduced(u128 r) {
  ApproximationPair a = ApproximateSineAndCosineOfReduced(r);
  return {Decide(a.sine), Decide(a.cosine)};
}

}  // namespace quick

using quick::ApproximateSineAndCosineOfReduced;
using quick::Decide;
using quick::FastSineAndCosineOfReduced;

}  // namespace extended
