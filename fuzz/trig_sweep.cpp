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

#include "exact_trig.h"
#include "random_radians.h"
#include "unit/hardware_trig_comparison.h"

namespace {

using extended::SoftExtended;
using trig_comparison::SameBits;
using trig_comparison::ToSoft;

// sin or cos of x - q p/2, q the nearest whole number, rounded to 64 bits, to nearest.
SoftExtended CorrectlyRounded(long double x, bool cosine) {
  if (x >= 0x1p63L || x <= -0x1p63L) return ToSoft(0.0L);
  if (x == 0) return ToSoft(cosine ? 1.0L : x);
  mpfr_t result;
  mpfr_init2(result, 64);
  exact_trig::SineOrCosine(result, x, cosine);
  long double value = mpfr_get_ld(result, MPFR_RNDN);
  mpfr_clear(result);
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

}  // namespace

int main(int argc, char** argv) {
  long random_count = argc > 1 ? std::atol(argv[1]) : 1000000;
  unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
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
  for (long i = 0; i < random_count; ++i)
    Compare(near_limit, random_radians::InBinades(random, 60, 63));
  good = Report("random extended, magnitude 2^60 to 2^63", near_limit) && good;

  SineAndCosine all_binades;
  for (long i = 0; i < random_count; ++i)
    Compare(all_binades, random_radians::InBinades(random, -40, 63));
  good = Report("random extended, magnitude 2^-40 to 2^63", all_binades) && good;

  return good ? 0 : 1;
}
