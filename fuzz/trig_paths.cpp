// The proof that the quick sine and cosine change nothing: every result of the quick path with
// its rounding test (falling back where the test leaves the rounding open) against the exact
// path alone, on the azimuths a user can type, on seeded random radians, and on the hardest
// arguments found near the rounding boundaries; and the quick approximation against MPFR,
// within its derived error bound. Prints Markdown tables with the fallback rates.
//   trig_paths [random count per range, default 1000000] [seed, default 1]
//              [every how many azimuths, default 1] [bound samples, default 200000]
// Exits with 1 if the paths ever differ or an approximation leaves its bound.
#if TEGRIX_WITH_MPFR
#include <mpfr.h>
#endif

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#if TEGRIX_WITH_MPFR
#include "exact_trig.h"
#endif
#include "extended/fast_sine_cosine.h"
#include "random_radians.h"
#include "unit/hardware_trig_comparison.h"

namespace {

using extended::SoftExtended;
using extended::TrigPath;
using extended::wide::u128;
using trig_comparison::SameBits;
using trig_comparison::ToSoft;

#if TEGRIX_WITH_MPFR
// How far the exact value lies from the nearest halfway point between two neighbouring
// 64-bit values, in units of the last place (0.5 at most; 0 would be a tie).
double HalfwayDistance(long double x, bool cosine) {
  mpfr_t v;
  mpfr_init2(v, 200);
  exact_trig::SineOrCosine(v, x, cosine);
  mpfr_abs(v, v, MPFR_RNDN);
  mpfr_mul_2si(v, v, 64 - mpfr_get_exp(v), MPFR_RNDN);  // into [2^63, 2^64): exact
  mpfr_frac(v, v, MPFR_RNDN);
  mpfr_sub_d(v, v, 0.5, MPFR_RNDN);
  double distance = std::fabs(mpfr_get_d(v, MPFR_RNDN));
  mpfr_clear(v);
  return distance;
}
#endif

struct HardArgument {
  double distance;
  long double radians;
  bool cosine;
  bool fell_back;
};

struct Tally {
  std::int64_t arguments = 0;
  std::int64_t sine_fell_back = 0;
  std::int64_t cosine_fell_back = 0;
  std::int64_t differing = 0;         // a failure
  std::vector<HardArgument> hardest;  // when measured, the closest to a halfway point
};

constexpr std::size_t kHardestKept = 6;

void KeepHardest(Tally& t, HardArgument a) {
  for (const HardArgument& kept : t.hardest) {
    if (kept.radians == a.radians && kept.cosine == a.cosine) return;  // met again
  }
  t.hardest.push_back(a);
  std::sort(t.hardest.begin(), t.hardest.end(),
            [](const HardArgument& p, const HardArgument& q) { return p.distance < q.distance; });
  if (t.hardest.size() > kHardestKept) t.hardest.pop_back();
}

// Both paths on one argument; with `measure`, also how close to a halfway point it lies.
void Compare(Tally& t, long double radians, bool measure) {
  extended::TrigOutcome quick =
      extended::SoftSineAndCosineBy(ToSoft(radians), TrigPath::kQuickFirst);
  extended::TrigOutcome exact =
      extended::SoftSineAndCosineBy(ToSoft(radians), TrigPath::kExactOnly);
  ++t.arguments;
  t.sine_fell_back += quick.sine_fell_back;
  t.cosine_fell_back += quick.cosine_fell_back;
  if (!SameBits(quick.pair.sine, exact.pair.sine) ||
      !SameBits(quick.pair.cosine, exact.pair.cosine)) {
    ++t.differing;
    std::printf("DIFFERENT: %La\n", radians);
  }
#if TEGRIX_WITH_MPFR
  bool reduced = radians != 0 && std::fabs(radians) >= 0x1p-32L && std::fabs(radians) < 0x1p63L;
  if (!measure || !reduced) return;
  for (bool cosine : {false, true}) {
    double distance = HalfwayDistance(radians, cosine);
    if (t.hardest.size() < kHardestKept || distance < t.hardest.back().distance) {
      KeepHardest(
          t, {distance, radians, cosine, cosine ? quick.cosine_fell_back : quick.sine_fell_back});
    }
  }
#else
  (void)measure;
#endif
}

void PrintRate(std::int64_t count, std::int64_t of) {
  std::printf(" %" PRId64 " (%.2g) |", count, of ? static_cast<double>(count) / of : 0.0);
}

bool Report(const char* range, const Tally& t) {
  std::printf("| %s | %" PRId64 " |", range, t.arguments);
  PrintRate(t.sine_fell_back, t.arguments);
  PrintRate(t.cosine_fell_back, t.arguments);
  std::printf(" %" PRId64 " |\n", t.differing);
  std::fflush(stdout);
  return t.differing == 0;
}

void ReportHardest(const char* range, const Tally& t) {
  for (const HardArgument& a : t.hardest) {
    std::printf("| %s | %La | %s | %.3g | %s |\n", range, a.radians, a.cosine ? "cosine" : "sine",
                a.distance, a.fell_back ? "yes" : "no");
  }
}

// x as close as the format allows to k × p/4, and its neighbours: where the reduced argument
// is nearly 0 or nearly p/4, the octants' edges.
std::vector<long double> NearOctantEdge(std::uint64_t k, int neighbours) {
  // k × p/4 = k × kPi66 / 2^66, with k below 2^62: rounded to 64 bits, to nearest.
  constexpr u128 kPi66 = (u128{0x3} << 64) | 0x243F6A8885A308D3;
  long double nearest = 0;  // k = 0 gives 0 and its neighbours
  if (k != 0) {
    u128 product = u128{k} * kPi66;
    int shift = 64 - extended::wide::LeadingZeros(product);
    u128 top = product >> shift;
    u128 rest = product - (top << shift);
    u128 half = u128{1} << (shift - 1);
    if (rest > half || (rest == half && (top & 1))) ++top;  // 2^64 at most: still exact
    nearest = std::ldexp(static_cast<long double>(top), shift - 66);
  }
  std::vector<long double> xs{nearest};
  long double up = nearest, down = nearest;
  for (int i = 0; i < neighbours; ++i) {
    up = std::nextafter(up, 0x1p64L);
    down = std::nextafter(down, 0.0L);
    xs.push_back(up);
    xs.push_back(down);
  }
  return xs;
}

#if TEGRIX_WITH_MPFR
// The approximation against MPFR on reduced arguments 0 < r <= p/4: the largest error seen,
// as a share of the bound. Fails at 1 or more.
struct BoundCheck {
  std::int64_t samples = 0;
  double worst_sine = 0;
  double worst_cosine = 0;
};

// v = m × 2^e exactly (v's precision at least 128).
void SetWide(mpfr_t v, u128 m, int e) {
  mpfr_set_ui(v, static_cast<unsigned long>(m >> 64), MPFR_RNDN);
  mpfr_mul_2ui(v, v, 64, MPFR_RNDN);
  mpfr_add_ui(v, v, static_cast<unsigned long>(m), MPFR_RNDN);
  mpfr_mul_2si(v, v, e, MPFR_RNDN);
}

double ShareOfBound(const extended::Approximation& a, const mpfr_t exact) {
  mpfr_t y, difference, bound;
  mpfr_inits2(300, y, difference, bound, static_cast<mpfr_ptr>(nullptr));
  SetWide(y, a.y, a.e);
  mpfr_sub(difference, y, exact, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  SetWide(bound, a.error, a.e);
  mpfr_div(difference, difference, bound, MPFR_RNDN);
  double share = mpfr_get_d(difference, MPFR_RNDU);
  mpfr_clears(y, difference, bound, static_cast<mpfr_ptr>(nullptr));
  return share;
}

void CheckBound(BoundCheck& c, u128 r) {
  mpfr_t exact_r, sine, cosine;
  mpfr_inits2(300, exact_r, sine, cosine, static_cast<mpfr_ptr>(nullptr));
  SetWide(exact_r, r, -127);
  mpfr_sin_cos(sine, cosine, exact_r, MPFR_RNDN);
  extended::ApproximationPair a = extended::ApproximateSineAndCosineOfReduced(r);
  ++c.samples;
  c.worst_sine = std::max(c.worst_sine, ShareOfBound(a.sine, sine));
  c.worst_cosine = std::max(c.worst_cosine, ShareOfBound(a.cosine, cosine));
  mpfr_clears(exact_r, sine, cosine, static_cast<mpfr_ptr>(nullptr));
}

// p/4 × 2^127, at or below which every reduced argument lies.
constexpr u128 kQuarterPi127 = (u128{0x6487ED5110B4611A} << 64) | 0x6000000000000000;

u128 Random128(std::mt19937_64& random) {
  return (u128{random()} << 64) | random();
}

// A reduced argument × 2^127: uniform in (0, p/4], in a random binade down to 2^-66, or within
// 2^-40 of a point halfway between two of the table's points, where |t| is largest.
u128 RandomReduced(std::mt19937_64& random) {
  switch (random() % 3) {
    case 0:
      return Random128(random) % kQuarterPi127 + 1;
    case 1:
      return (Random128(random) | (u128{1} << 127)) >> (2 + random() % 65);
    default: {
      u128 halfway = u128{2 * (random() % 201) + 1} << 118;  // (j + 1/2)/256 × 2^127
      u128 offset = Random128(random) >> 41;
      return (random() & 1) ? halfway + offset : halfway - offset;
    }
  }
}

#endif

}  // namespace

int main(int argc, char** argv) {
  long random_count = argc > 1 ? std::atol(argv[1]) : 1000000;
  unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  int azimuth_step = argc > 3 ? std::atoi(argv[3]) : 1;
  long bound_samples = argc > 4 ? std::atol(argv[4]) : 200000;
  if (azimuth_step < 1) azimuth_step = 1;
  bool good = true;

  std::printf(
      "| arguments | count | sine fell back (rate) | cosine fell back (rate) | differing |\n"
      "|---|---|---|---|---|\n");

  Tally azimuths;
  for (std::int32_t k = -720000; k <= 720000; k += azimuth_step) {
    Compare(azimuths, trig_comparison::AzimuthRadians(trig_comparison::AzimuthText(k)), true);
  }
  good = Report("azimuths -720.000 to 720.000 degrees", azimuths) && good;

  Tally edges;
  std::mt19937_64 edge_random(seed);
  for (std::uint64_t k = 1; k <= 4096; ++k) {
    for (long double x : NearOctantEdge(k, 8)) Compare(edges, x, true);
    // And as many multiples of p/4 in random binades up to 2^63.
    std::uint64_t far = (edge_random() | 1) >> (edge_random() % 61 + 2);
    for (long double x : NearOctantEdge(far, 8)) Compare(edges, x, true);
  }
  good = Report("near multiples of p/4, 17 neighbours each", edges) && good;

  std::mt19937_64 random(seed);
  struct Range {
    const char* name;
    int low, high;
  };
  const Range kRanges[] = {{"random extended, magnitude 2^-32 to 2^-1", -32, -1},
                           {"random extended, magnitude 2^-1 to 2^20", -1, 20},
                           {"random extended, magnitude 2^20 to 2^63", 20, 63}};
  for (const Range& range : kRanges) {
    Tally t;
    for (long i = 0; i < random_count; ++i) {
      Compare(t, random_radians::InBinades(random, range.low, range.high), false);
    }
    good = Report(range.name, t) && good;
  }
  // Near multiples of p/2 the reduced argument is small and the sine or cosine near 1.
  Tally near_quadrants;
  for (long i = 0; i < random_count; ++i) {
    std::uint64_t k = (random() | 1) >> (random() % 62 + 1);
    std::vector<long double> xs = NearOctantEdge(2 * k, 0);
    long double x = xs[0];
    for (std::uint64_t steps = random() % 64; steps > 0; --steps) {
      x = std::nextafter(x, (random() & 1) ? 0x1p64L : 0.0L);
    }
    Compare(near_quadrants, x, false);
  }
  good = Report("random near multiples of p/2, up to 2^63", near_quadrants) && good;

#if TEGRIX_WITH_MPFR
  std::printf(
      "\n| hardest arguments of | radians | function | distance to halfway (units in the last "
      "place) | fell back |\n|---|---|---|---|---|\n");
  ReportHardest("azimuths", azimuths);
  ReportHardest("octant edges", edges);

  BoundCheck bound;
  std::mt19937_64 bound_random(seed + 1);
  for (u128 j = 0; j <= 200; ++j) CheckBound(bound, (2 * j + 1) << 118);  // |t| = 1/512
  CheckBound(bound, kQuarterPi127);
  for (long i = 0; i < bound_samples; ++i) CheckBound(bound, RandomReduced(bound_random));
  std::printf(
      "\n| reduced arguments against MPFR | largest error of the sine, share of its bound | of the "
      "cosine |\n|---|---|---|\n| %" PRId64 " | %.3f | %.3f |\n",
      bound.samples, bound.worst_sine, bound.worst_cosine);
  good = good && bound.worst_sine < 1 && bound.worst_cosine < 1;
#else
  (void)bound_samples;
  std::printf("\nBuilt without MPFR: no distances to halfway points, no check of the bound.\n");
#endif
  return good ? 0 : 1;
}
