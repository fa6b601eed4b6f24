// Seeded operands for comparing the software extended arithmetic with the hardware: a mix
// weighted towards the places where rounding, carries, range limits and special values meet.
#pragma once

#include <bit>
#include <cstdint>
#include <random>

#include "extended/soft_extended.h"

namespace x87_reference {

using namespace extended;

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // One operand of any kind.
  SoftExtended Next() {
    switch (Below(17)) {
      case 0:
      case 1:
      case 2:
        return Double(RandomDouble());
      case 3:
        return Product();
      case 4:
        return AnyEncoding();
      case 5:
        return NearExtendedLimit();
      case 6:
      case 7:
        return NearDoubleLimit();
      case 8:
      case 9:
        return ShortSignificand(Exponent(-80, 80));
      case 10:
        return DenormalOrTiny();
      case 11:
        return SmallNumber();
      case 12:
        return Special();
      case 13:  // a power of two: the result of a subtraction from it has a finer step
        return Normal(1ull << 63, Exponent(-80, 80));
      default:
        return Normal(Bits(), Exponent(-16382, 16383));
    }
  }

  // A second operand for `first`, often of a nearby magnitude so that sums cancel and carry
  // and quotients and products land near ties and range limits.
  SoftExtended Partner(SoftExtended first) {
    int biased = first.sign_exponent & 0x7FFF;
    if (biased == 0 || biased == 0x7FFF || Below(3) == 0) return Next();
    int exponent = biased - 16383;
    switch (Below(6)) {
      case 0:  // the rounding bit of `first` and below, often exactly a tie
        return WithSign(ShortSignificand(exponent - 1 - static_cast<int>(Below(66))));
      case 1:  // the same magnitude, possibly the same value: cancellation
        return {Below(2) == 0 ? first.significand : first.significand ^ (Bits() & 0xFF),
                static_cast<std::uint16_t>(first.sign_exponent ^ (Below(2) << 15))};
      case 2:  // products and quotients at the top or bottom of the range
        return Normal(Bits(),
                      (exponent >= 0 ? 16383 : -16382) - exponent + static_cast<int>(Below(5)) - 2);
      case 3:
        return ShortSignificand(Exponent(exponent - 70, exponent + 70));
      case 4:  // a few bits just past the rounding bit: only a sticky bit tells them apart
        return Normal((1ull << 63) | (Bits() >> Exponent(1, 63)), exponent - Exponent(63, 68));
      default:
        return Normal(Bits(), Exponent(exponent - 70, exponent + 70));
    }
  }

  std::uint64_t Bits() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  int Exponent(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }

 private:
  static SoftExtended Double(double value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    bool negative = (bits >> 63) != 0;
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    if (biased == 0) {
      if (fraction == 0) return {0, static_cast<std::uint16_t>(negative ? 0x8000 : 0)};
      int shift = std::countl_zero(fraction);
      return Signed(negative, fraction << shift, -1011 - shift);
    }
    return Signed(negative, (1ull << 63) | (fraction << 11), biased - 1023);
  }

  static SoftExtended Signed(bool negative, std::uint64_t significand, int exponent) {
    return {significand, static_cast<std::uint16_t>((exponent + 16383) | (negative ? 0x8000 : 0))};
  }

  SoftExtended WithSign(SoftExtended value) {
    value.sign_exponent ^= static_cast<std::uint16_t>(Below(2) << 15);
    return value;
  }

  // A normal value, its exponent clamped to the normal range.
  SoftExtended Normal(std::uint64_t significand, int exponent) {
    if (exponent < -16382) exponent = -16382;
    if (exponent > 16383) exponent = 16383;
    return Signed(Below(2) == 0, significand | (1ull << 63), exponent);
  }

  double RandomDouble() {
    for (;;) {
      double value = std::bit_cast<double>(Bits());
      if (value == value) return value;  // no NaN
    }
  }

  // The exact product of two doubles rounded once to 64 bits: the traverse step's products.
  SoftExtended Product() {
    double scale = static_cast<double>(std::int64_t{1} << Below(40));
    double a = (static_cast<double>(Below(1u << 30)) + 0.5) / scale;
    double b = RandomDouble();
    SoftExtended x = Double(a), y = Double(b);
    return SoftMultiply(x, y).value;
  }

  // Every encoding the bits can form: denormals, pseudo-denormals, unnormals, NaNs.
  SoftExtended AnyEncoding() { return {Bits(), static_cast<std::uint16_t>(Bits())}; }

  SoftExtended NearExtendedLimit() {
    std::uint64_t significand = Below(2) == 0 ? ~Below(1u << 12) : (1ull << 63) | Below(1u << 12);
    int exponent = Below(2) == 0 ? Exponent(16370, 16383) : Exponent(-16382, -16370);
    return Normal(significand, exponent);
  }

  // Around the largest double, the smallest normal double and the double's denormals, with
  // the 11 bits a store drops often at or next to one half.
  SoftExtended NearDoubleLimit() {
    std::uint64_t significand = Bits();
    std::uint64_t low = Below(2) == 0 ? 0x400 + Below(3) - 1 : Bits() & 0x7FF;
    significand = (significand & ~0x7FFull) | low;
    int exponent = Below(2) == 0 ? Exponent(1020, 1024) : Exponent(-1080, -1018);
    if (Below(2) == 0) {
      // Zeros below the point where the double's denormal grid cuts, so that ties occur there.
      int keep = Exponent(1, 64);
      significand &= ~0ull << (64 - keep);
      significand |= (1ull << 63) | (Below(2) << (64 - keep));
    }
    return Normal(significand, exponent);
  }

  // A significand with few bits set at the top: exact sums and products, and ties.
  SoftExtended ShortSignificand(int exponent) {
    int width = Exponent(1, 64);
    std::uint64_t significand = (Bits() | 1) << (64 - width);
    return Normal(significand, exponent);
  }

  SoftExtended DenormalOrTiny() {
    if (Below(2) == 0) {
      std::uint64_t significand = Bits() >> Below(64);
      return {significand, static_cast<std::uint16_t>(Below(2) << 15)};
    }
    return Normal(Bits(), Exponent(-16382, -16300));
  }

  // Digits, whole numbers and short decimals of the kind a user types.
  SoftExtended SmallNumber() {
    std::int64_t whole = static_cast<std::int64_t>(Below(2000000)) - 1000000;
    if (Below(2) == 0) return SoftFromInteger(whole);
    return Double(static_cast<double>(whole) / 1000.0);
  }

  SoftExtended Special() {
    const SoftExtended specials[] = {
        {0, 0},                                        // +0
        {0, 0x8000},                                   // -0
        {1ull << 63, 0x7FFF},                          // +infinity
        {1ull << 63, 0xFFFF},                          // -infinity
        {0xC000000000000000ull | Below(256), 0x7FFF},  // quiet NaN
        {0x8000000000000000ull | (1 + Below(256)),
         static_cast<std::uint16_t>(0x7FFF | (Below(2) << 15))},
        {Bits() >> 1, static_cast<std::uint16_t>(1 + Below(0x7FFE))},         // unnormal
        {(1ull << 63) | Bits(), static_cast<std::uint16_t>(Below(2) << 15)},  // pseudo-denormal
        {~0ull, 0x7FFE},  // the largest finite value
        {1, 0},           // the smallest denormal
    };
    return specials[Below(sizeof specials / sizeof specials[0])];
  }

  std::mt19937_64 random_;
};

}  // namespace x87_reference
