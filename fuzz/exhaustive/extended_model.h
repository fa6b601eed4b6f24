// MPFR numbers that behave like the x87 extended format, for the exact models of the number
// conversions: a 64-bit significand, round to nearest with ties to even, the extended exponent
// range and gradual underflow. Every operation of a model goes through Round so that a tiny
// result lands on the subnormal grid with one rounding, as the hardware does.
#pragma once

// <cstdint> first: MPFR declares its intmax_t functions only after it.
#include <cstdint>
// clang-format off
#include <mpfr.h>
// clang-format on

namespace exhaustive {

inline constexpr mpfr_prec_t kExtendedPrecision = 64;

// Sets MPFR's exponent range to the extended one. Call once before any model works.
void UseExtendedRange();

// One extended register: a 64-bit MPFR number that frees itself.
class ExtendedReal {
 public:
  ExtendedReal() { mpfr_init2(value_, kExtendedPrecision); }
  ~ExtendedReal() { mpfr_clear(value_); }
  ExtendedReal(const ExtendedReal&) = delete;
  ExtendedReal& operator=(const ExtendedReal&) = delete;

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// Brings a rounded result with its ternary value onto the subnormal grid when it is tiny.
inline void Round(mpfr_ptr value, int ternary) {
  mpfr_subnormalize(value, ternary, MPFR_RNDN);
}

// The power-of-ten factors: each the exact power rounded once to 64 bits, computed here
// from scratch, in three tables: 10^0..10^31, 10^(32 i) for i < 16, 10^(512 i) for i < 10.
class PowersOfTen {
 public:
  PowersOfTen();

  // 10^exponent for an exponent below 32, as the first table holds it.
  mpfr_srcptr Small(unsigned exponent) const { return small_[exponent].get(); }

  // Multiplies (scale > 0) or divides (scale < 0) `value` by 10^|scale| in up to three
  // rounded steps: by 10^(m mod 32), by 10^(32 ((m div 32) mod 16)) unless that is 10^0, by
  // 10^(512 (m div 512)) unless that is 10^0. |scale| must be below 5120.
  void Scale(mpfr_ptr value, long scale) const;

 private:
  ExtendedReal small_[32];
  ExtendedReal medium_[16];
  ExtendedReal large_[10];
};

}  // namespace exhaustive
