// The arctangent against MPFR: the program's ArcTangent2(y, x) and AzimuthDegrees(y, x) on
// seeded argument pairs of several kinds, each compared with the true angle worked out to 160
// bits. The error is measured in units in the last place of the 64-bit significand at the
// true value (the denormal step below the normal range); the bound the code states is 1.
//   arctangent_sweep [pairs, default 1000000] [seed, default 1]
// Prints a Markdown table of the largest errors and of how many results are not the correctly
// rounded one; exits with 1 if an error exceeds one unit or a zero has the wrong sign.
// Before MPFR's header, which declares its intmax_t functions only after <stdint.h>.
#include <cstdint>
// clang-format off
#include <mpfr.h>
// clang-format on

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "extended/arctangent.h"

namespace {

using extended::SoftExtended;

constexpr int kExactBits = 160;
constexpr int kBias = 16383;

SoftExtended Make(bool negative, std::uint64_t significand, int exponent) {
  // significand with its top bit set, value significand × 2^(exponent - 63); below the normal
  // range the significand is shifted onto the denormal grid (the bits lost are just lost).
  int biased = exponent + kBias;
  if (biased <= 0) {
    int shift = 1 - biased;
    significand = shift >= 64 ? 0 : significand >> shift;
    biased = 0;
  }
  if (biased >= 0x7FFF) biased = 0x7FFE;
  return {significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0))};
}

// The exact value of an extended encoding (finite).
void SetExact(mpfr_t target, SoftExtended v) {
  int field = v.sign_exponent & 0x7FFF;
  int exponent = field == 0 ? 1 - kBias : field - kBias;
  mpfr_set_uj(target, v.significand, MPFR_RNDN);
  mpfr_mul_2si(target, target, exponent - 63, MPFR_RNDN);
  if (v.sign_exponent & 0x8000) mpfr_neg(target, target, MPFR_RNDN);
}

bool Negative(SoftExtended v) {
  return (v.sign_exponent & 0x8000) != 0;
}

bool IsZero(SoftExtended v) {
  return v.significand == 0;
}

// |result - exact| in units in the last place of the 64-bit format at the exact value.
double UnitsOfError(SoftExtended result, const mpfr_t exact, mpfr_t scratch) {
  SetExact(scratch, result);
  mpfr_sub(scratch, scratch, exact, MPFR_RNDN);
  if (mpfr_zero_p(exact)) return mpfr_zero_p(scratch) ? 0.0 : 1e30;
  long leading = mpfr_get_exp(exact) - 1;  // 2^leading <= |exact|
  long unit = std::max<long>(leading - 63, 1 - kBias - 63);
  mpfr_mul_2si(scratch, scratch, -unit, MPFR_RNDN);
  return std::abs(mpfr_get_d(scratch, MPFR_RNDN));
}

struct Tally {
  std::int64_t count = 0;
  double largest_error = 0;
  std::int64_t not_correctly_rounded = 0;  // error above half a unit
  std::int64_t failures = 0;               // above one unit, or a zero of the wrong sign
  void Add(double error) {
    ++count;
    largest_error = std::max(largest_error, error);
    if (error > 0.5) ++not_correctly_rounded;
    if (error > 1.0) ++failures;
  }
};

struct Kind {
  const char* name;
  Tally arctangent;
  Tally azimuth;
};

class Sweep {
 public:
  Sweep() {
    mpfr_inits2(kExactBits, y_, x_, angle_, degrees_, pi_, scratch_,
                static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi_, MPFR_RNDN);
  }
  ~Sweep() { mpfr_clears(y_, x_, angle_, degrees_, pi_, scratch_, static_cast<mpfr_ptr>(nullptr)); }

  void Check(Kind& kind, SoftExtended y, SoftExtended x) {
    SoftExtended angle =
        extended::BitsOf(extended::ArcTangent2(extended::FromBits(y), extended::FromBits(x)));
    SoftExtended azimuth =
        extended::BitsOf(extended::AzimuthDegrees(extended::FromBits(y), extended::FromBits(x)));
    SetExact(y_, y);
    SetExact(x_, x);
    mpfr_atan2(angle_, y_, x_, MPFR_RNDN);  // keeps the signed-zero rules of the code
    double error = UnitsOfError(angle, angle_, scratch_);
    if (IsZero(angle) && Negative(angle) != Negative(y)) error = 1e30;
    Report(kind.name, "ArcTangent2", y, x, angle, error);
    kind.arctangent.Add(error);

    // Clockwise from +y in degrees: the same angle with y as the east step and x as the north.
    if (IsZero(y) && IsZero(x)) {
      mpfr_set_zero(degrees_, 1);
    } else {
      mpfr_mul_ui(degrees_, angle_, 180, MPFR_RNDN);
      mpfr_div(degrees_, degrees_, pi_, MPFR_RNDN);
      if (mpfr_sgn(degrees_) < 0) mpfr_add_ui(degrees_, degrees_, 360, MPFR_RNDN);
    }
    error = UnitsOfError(azimuth, degrees_, scratch_);
    // A direction a hair west of north whose degrees round to 360 is given as 0.
    // (At 160 bits the true value may itself round to 360.)
    if (IsZero(azimuth) && mpfr_cmp_ui(degrees_, 360) <= 0 && mpfr_cmp_ui(degrees_, 359) > 0) {
      SoftExtended turn = {0xB400000000000000, kBias + 8};
      error = std::min(UnitsOfError(turn, degrees_, scratch_), error);
      ++wrapped_;
    }
    if (IsZero(azimuth) && Negative(azimuth)) error = 1e30;
    Report(kind.name, "AzimuthDegrees", y, x, azimuth, error);
    kind.azimuth.Add(error);
  }

  std::int64_t wrapped() const { return wrapped_; }

 private:
  void Report(const char* kind, const char* function, SoftExtended y, SoftExtended x,
              SoftExtended result, double error) {
    if (error <= 1.0 || reported_ >= 10) return;
    ++reported_;
    std::printf("%s %s(%04x:%016" PRIx64 ", %04x:%016" PRIx64 ") = %04x:%016" PRIx64
                ", error %g units\n",
                kind, function, y.sign_exponent, y.significand, x.sign_exponent, x.significand,
                result.sign_exponent, result.significand, error);
  }

  mpfr_t y_, x_, angle_, degrees_, pi_, scratch_;
  int reported_ = 0;
  std::int64_t wrapped_ = 0;
};

class Arguments {
 public:
  explicit Arguments(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  int Between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Coin() { return (random_() & 1) != 0; }
  SoftExtended Normal(int low, int high) {
    return Make(Coin(), Bits() | (1ull << 63), Between(low, high));
  }
  SoftExtended FromDouble(double value) { return extended::BitsOf(extended::Extended(value)); }
  double UniformDouble(double limit) {
    return std::uniform_real_distribution<double>(-limit, limit)(random_);
  }
  // v with its significand moved by a few units (staying normal), and a random sign.
  SoftExtended Nudged(SoftExtended v, int units) {
    std::uint64_t m = v.significand + static_cast<std::uint64_t>(units);
    if (m < (1ull << 63)) m = 1ull << 63;
    return {m, static_cast<std::uint16_t>((v.sign_exponent & 0x7FFF) | (Coin() ? 0x8000 : 0))};
  }
  SoftExtended Zero() { return {0, static_cast<std::uint16_t>(Coin() ? 0x8000 : 0)}; }

 private:
  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  std::int64_t pairs = argc > 1 ? std::atoll(argv[1]) : 1000000;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  Sweep sweep;
  Arguments a(seed);
  Kind kinds[] = {
      {"survey steps: doubles in [-1e6, 1e6]", {}, {}},
      {"any significands, exponents -100 to 100", {}, {}},
      {"octant edges: |y| = |x| and a few units beside", {}, {}},
      {"where the table's sixteenths meet: t = (2j+1)/32", {}, {}},
      {"tiny and huge ratios, up to 2^-300 and 2^300", {}, {}},
      {"axes and signed zeros", {}, {}},
      {"denormals, of doubles and of the extended format", {}, {}},
      {"the ends of the extended range", {}, {}},
  };
  constexpr int kKinds = sizeof kinds / sizeof kinds[0];
  for (std::int64_t i = 0; i < pairs; ++i) {
    Kind& kind = kinds[i % kKinds];
    SoftExtended y, x;
    switch (i % kKinds) {
      case 0:
        y = a.FromDouble(a.UniformDouble(1e6));
        x = a.FromDouble(a.UniformDouble(1e6));
        break;
      case 1:
        y = a.Normal(-100, 100);
        x = a.Normal(-100, 100);
        break;
      case 2:
        x = a.Normal(-60, 60);
        y = a.Nudged(x, a.Between(-3, 3));
        break;
      case 3: {
        // x = 2^k × 32 m', y = (2j + 1) m' 2^k with m' small enough to stay exact, nudged.
        x = a.Normal(-20, 20);
        x.significand &= ~std::uint64_t{63};
        std::uint64_t odd = static_cast<std::uint64_t>(2 * a.Between(0, 15) + 1);
        std::uint64_t m = (x.significand >> 6) * odd;  // y/x = odd/32 exactly before nudging
        int shift = std::countl_zero(m);
        int exponent = (x.sign_exponent & 0x7FFF) - kBias - 6 - 5 + 6 - shift;
        y = a.Nudged(Make(false, m << shift, exponent), a.Between(-2, 2));
        if (a.Coin()) std::swap(x, y);
        break;
      }
      case 4: {
        x = a.Normal(-40, 40);
        int exponent = (x.sign_exponent & 0x7FFF) - kBias - a.Between(1, 300);
        y = Make(a.Coin(), a.Bits() | (1ull << 63), exponent);
        if (a.Coin()) std::swap(x, y);
        break;
      }
      case 5:
        y = a.Coin() ? a.Zero() : a.Normal(-1074, 1023);
        x = a.Coin() ? a.Zero() : a.Normal(-1074, 1023);
        if (a.Coin()) std::swap(x, y);
        break;
      case 6:
        y = a.Coin()
                ? a.FromDouble(std::bit_cast<double>(a.Bits() >> 12 | (a.Coin() ? 1ull << 63 : 0)))
                : Make(a.Coin(), a.Bits() >> a.Between(1, 63), -kBias);
        x = a.Coin() ? a.Normal(-16382, 16383) : a.FromDouble(a.UniformDouble(1e-300));
        if (a.Coin()) std::swap(x, y);
        break;
      default: {
        bool y_huge = a.Coin(), x_huge = a.Coin();
        y = y_huge ? a.Normal(16300, 16383) : a.Normal(-16382, -16300);
        x = x_huge ? a.Normal(16300, 16383) : a.Normal(-16382, -16300);
        break;
      }
    }
    sweep.Check(kind, y, x);
  }

  std::printf(
      "| arguments | pairs | ArcTangent2: largest error (units) | not correctly rounded | "
      "AzimuthDegrees: largest error (units) | not correctly rounded |\n"
      "|---|---|---|---|---|---|\n");
  bool good = true;
  Tally all_arctangent, all_azimuth;
  for (const Kind& k : kinds) {
    std::printf("| %s | %" PRId64 " | %.6f | %" PRId64 " | %.6f | %" PRId64 " |\n", k.name,
                k.arctangent.count, k.arctangent.largest_error, k.arctangent.not_correctly_rounded,
                k.azimuth.largest_error, k.azimuth.not_correctly_rounded);
    good = good && k.arctangent.failures == 0 && k.azimuth.failures == 0;
  }
  std::printf("\nAzimuths within half a unit of 360 given as 0: %" PRId64 "\n", sweep.wrapped());
  return good ? 0 : 1;
}
