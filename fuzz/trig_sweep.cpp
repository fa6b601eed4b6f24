// The long check of the program's sine and cosine: every azimuth with up to three decimals in
// [-720, 720] degrees, turned into radians as the traverse step does, then seeded random
// radians. Each result is checked against the correctly rounded sine or cosine of the exactly
// reduced argument, worked out with MPFR. The x87 instructions of the machine it runs on are
// compared as well, for information: processors of different makers round them differently.
//   trig_sweep [random count per range, default 1000000] [seed, default 1]
// Exits with 1 if the software is ever not correctly rounded.
#include <mpfr.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "unit/hardware_trig_comparison.h"

namespace {

using extended::SoftExtended;
using trig_comparison::SameBits;
using trig_comparison::ToSoft;

// pi rounded to 66 bits, the value the hardware reduces against, and half of it.
mpfr_t half_pi66;

// sin or cos of x - q p/2, q the nearest whole number, rounded to 64 bits, to nearest.
SoftExtended CorrectlyRounded(long double x, bool cosine) {
  if (x >= 0x1p63L || x <= -0x1p63L) return ToSoft(0.0L);
  if (x == 0) return ToSoft(cosine ? 1.0L : x);
  mpfr_t exact, quotient, reduced, result;
  mpfr_inits2(400, exact, quotient, reduced, static_cast<mpfr_ptr>(nullptr));
  mpfr_init2(result, 64);
  mpfr_set_ld(exact, x, MPFR_RNDN);
  mpfr_div(quotient, exact, half_pi66, MPFR_RNDN);
  mpfr_round(quotient, quotient);
  mpfr_mul(reduced, quotient, half_pi66, MPFR_RNDN);  // exact: 64 + 66 bits
  mpfr_sub(reduced, exact, reduced, MPFR_RNDN);       // exact
  mpfr_fmod_ui(quotient, quotient, 4, MPFR_RNDN);
  long quadrant = (mpfr_get_si(quotient, MPFR_RNDN) + 4 + (cosine ? 1 : 0)) % 4;
  if (quadrant % 2 == 0) {
    mpfr_sin(result, reduced, MPFR_RNDN);
  } else {
    mpfr_cos(result, reduced, MPFR_RNDN);
  }
  if (quadrant >= 2) mpfr_neg(result, result, MPFR_RNDN);
  long double value = mpfr_get_ld(result, MPFR_RNDN);
  mpfr_clears(exact, quotient, reduced, result, static_cast<mpfr_ptr>(nullptr));
  return ToSoft(value);
}

struct Tally {
  std::int64_t arguments = 0;
  std::int64_t identical = 0;       // software and hardware give the same bits
  std::int64_t one_unit_apart = 0;  // ... differ by one unit in the last place
  std::int64_t further_apart = 0;   // ... differ by more
  std::int64_t hardware_not_correctly_rounded = 0;
  std::int64_t software_not_correctly_rounded = 0;  // a failure
};

void Count(Tally& t, SoftExtended soft, SoftExtended hardware, SoftExtended correct) {
  ++t.arguments;
  if (SameBits(soft, hardware)) {
    ++t.identical;
  } else if (trig_comparison::UnitsApart(soft, hardware) == 1) {
    ++t.one_unit_apart;
  } else {
    ++t.further_apart;
  }
  if (!SameBits(hardware, correct)) ++t.hardware_not_correctly_rounded;
  if (!SameBits(soft, correct)) ++t.software_not_correctly_rounded;
}

struct SineAndCosine {
  Tally sine;
  Tally cosine;
};

void Compare(SineAndCosine& tallies, long double radians) {
  extended::TrigPair pair = extended::SoftSineAndCosine(ToSoft(radians));
  Count(tallies.sine, pair.sine, trig_comparison::HardwareSine(radians),
        CorrectlyRounded(radians, false));
  Count(tallies.cosine, pair.cosine, trig_comparison::HardwareCosine(radians),
        CorrectlyRounded(radians, true));
}

bool Report(const char* range, const SineAndCosine& tallies) {
  bool good = true;
  for (int i = 0; i < 2; ++i) {
    const Tally& t = i == 0 ? tallies.sine : tallies.cosine;
    std::printf("| %s | %s | %" PRId64 " | %" PRId64 " | %" PRId64 " | %" PRId64 " | %" PRId64
                " | %" PRId64 " |\n",
                range, i == 0 ? "sine" : "cosine", t.arguments, t.identical, t.one_unit_apart,
                t.further_apart, t.hardware_not_correctly_rounded,
                t.software_not_correctly_rounded);
    good = good && t.software_not_correctly_rounded == 0;
  }
  std::fflush(stdout);
  return good;
}

// A random long double with magnitude in [2^low, 2^high), any 64-bit significand.
long double RandomInBinades(std::mt19937_64& random, int low, int high) {
  long double significand =
      static_cast<long double>(random() | (std::uint64_t{1} << 63)) * 0x1p-63L;
  int exponent = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low));
  long double magnitude = significand;
  for (int e = 0; e < exponent; ++e) magnitude *= 2;
  for (int e = 0; e > exponent; --e) magnitude /= 2;
  return (random() & 1) ? -magnitude : magnitude;
}

}  // namespace

int main(int argc, char** argv) {
  long random_count = argc > 1 ? std::atol(argv[1]) : 1000000;
  unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  mpfr_init2(half_pi66, 80);
  mpfr_set_str(half_pi66, "3243F6A8885A308D3", 16, MPFR_RNDN);
  mpfr_div_2ui(half_pi66, half_pi66, 65, MPFR_RNDN);

  std::printf(
      "| arguments | function | count | identical | one unit apart | further apart | "
      "hardware not correctly rounded | software not correctly rounded |\n"
      "|---|---|---|---|---|---|---|---|\n");
  bool good = true;

  SineAndCosine azimuths;
  for (std::int32_t k = -720000; k <= 720000; ++k) {
    Compare(azimuths, trig_comparison::AzimuthRadians(trig_comparison::AzimuthText(k)));
  }
  good = Report("azimuths -720.000 to 720.000 degrees", azimuths) && good;

  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> moderate(-1e6, 1e6);
  SineAndCosine uniform;
  for (long i = 0; i < random_count; ++i) Compare(uniform, moderate(random));
  good = Report("random doubles in [-1e6, 1e6]", uniform) && good;

  SineAndCosine near_limit;
  for (long i = 0; i < random_count; ++i) Compare(near_limit, RandomInBinades(random, 60, 63));
  good = Report("random extended, magnitude 2^60 to 2^63", near_limit) && good;

  SineAndCosine all_binades;
  for (long i = 0; i < random_count; ++i) Compare(all_binades, RandomInBinades(random, -40, 63));
  good = Report("random extended, magnitude 2^-40 to 2^63", all_binades) && good;

  mpfr_clear(half_pi66);
  return good ? 0 : 1;
}
