// The traverse step per leg: the program's own (the correctly rounded software sine and
// cosine, the same on every build, its quick path first) against the same step with the exact
// path alone, as it was before the quick path, and with the x87 sine-and-cosine instruction
// the x86-64 programs once took, which processors of different makers round differently.
// Then the sine-and-cosine call alone: ours, the exact path, the instruction and the C
// library's sincosl. All on the same 4,096 legs. Run: build/<dir>/bench/tegrix_traverse_bench
// (a Release build with -DTEGRIX_BENCHMARKS=ON; the x87 and C library figures on x86-64).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

#include "extended/extended.h"
#include "extended/soft_trig.h"
#include "geometry/traverse.h"
#if !TEGRIX_SOFT_EXTENDED
#include "extended/hardware_extended.h"
#endif

namespace {

constexpr int kLegs = 4096;

struct Leg {
  double distance;
  double azimuth;
};

// Azimuths as surveyors type them (0 to 3 decimals, -720 to 720 degrees) and distances from a
// millimetre to 10 km.
const std::array<Leg, kLegs>& Legs() {
  static const std::array<Leg, kLegs> legs = [] {
    std::array<Leg, kLegs> made{};
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<int> thousandths(-720000, 720000);
    std::uniform_real_distribution<double> exponent(-3, 4);
    for (Leg& leg : made) {
      leg.azimuth = thousandths(random) / 1000.0;
      leg.distance = std::pow(10.0, exponent(random));
    }
    return made;
  }();
  return legs;
}

// Every leg in turn, each from the point the one before reached.
template <typename Step>
void TraverseLegs(benchmark::State& state, Step step) {
  const auto& legs = Legs();
  geometry::Point at{0, 0};
  for (auto _ : state) {
    for (const Leg& leg : legs) at = step(leg.distance, leg.azimuth, at);
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * kLegs);
}

void BM_TraverseStep(benchmark::State& state) {
  TraverseLegs(state, geometry::TraverseStep);
}
BENCHMARK(BM_TraverseStep);

// pi/180 as the traverse step takes it.
const extended::Extended kRadiansPerDegree = extended::FromParts(0x8EFA351294E9C8AE, -69);

// The step as it was before the quick path: the same radian value, products and stores.
geometry::Point ExactPathTraverseStep(double distance, double azimuth, geometry::Point previous) {
  extended::Extended radians = extended::StoreDouble(azimuth * kRadiansPerDegree);
  extended::TrigPair turn =
      extended::SoftSineAndCosineBy(extended::BitsOf(radians), extended::TrigPath::kExactOnly).pair;
  return {extended::StoreDouble(previous.x + distance * extended::FromBits(turn.sine)),
          extended::StoreDouble(previous.y + distance * extended::FromBits(turn.cosine))};
}

void BM_ExactPathTraverseStep(benchmark::State& state) {
  TraverseLegs(state, ExactPathTraverseStep);
}
BENCHMARK(BM_ExactPathTraverseStep);

// The radian values of the legs, as the step forms them.
const std::array<extended::Extended, kLegs>& Radians() {
  static const std::array<extended::Extended, kLegs> radians = [] {
    std::array<extended::Extended, kLegs> made{};
    for (int i = 0; i < kLegs; ++i) {
      made[i] = extended::StoreDouble(Legs()[i].azimuth * kRadiansPerDegree);
    }
    return made;
  }();
  return radians;
}

// One call for the sine and cosine of each leg's radian value.
template <typename Call>
void SineAndCosineCalls(benchmark::State& state, Call call) {
  const auto& radians = Radians();
  for (auto _ : state) {
    for (extended::Extended x : radians) {
      auto turn = call(x);
      benchmark::DoNotOptimize(turn);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLegs);
}

void BM_SineAndCosine(benchmark::State& state) {
  SineAndCosineCalls(state, [](extended::Extended x) { return extended::SineAndCosine(x); });
}
BENCHMARK(BM_SineAndCosine);

void BM_ExactPathSineAndCosine(benchmark::State& state) {
  SineAndCosineCalls(state, [](extended::Extended x) {
    return extended::SoftSineAndCosineBy(extended::BitsOf(x), extended::TrigPath::kExactOnly);
  });
}
BENCHMARK(BM_ExactPathSineAndCosine);

#if !TEGRIX_SOFT_EXTENDED
void BM_HardwareSineAndCosine(benchmark::State& state) {
  SineAndCosineCalls(state, [](long double x) { return x87_reference::HardwareSineAndCosine(x); });
}
BENCHMARK(BM_HardwareSineAndCosine);

void BM_LibcSincosl(benchmark::State& state) {
  SineAndCosineCalls(state, [](long double x) {
    x87_reference::HardwareTurn turn;
    sincosl(x, &turn.sine, &turn.cosine);
    return turn;
  });
}
BENCHMARK(BM_LibcSincosl);

// The step as it was with the hardware instruction, for the comparison: the same radian value,
// products and stores.

geometry::Point HardwareTraverseStep(double distance, double azimuth, geometry::Point previous) {
  long double radians = static_cast<double>(azimuth * kRadiansPerDegree);
  x87_reference::HardwareTurn turn = x87_reference::HardwareSineAndCosine(radians);
  return {static_cast<double>(previous.x + distance * turn.sine),
          static_cast<double>(previous.y + distance * turn.cosine)};
}

void BM_HardwareTraverseStep(benchmark::State& state) {
  TraverseLegs(state, HardwareTraverseStep);
}
BENCHMARK(BM_HardwareTraverseStep);
#endif

}  // namespace

BENCHMARK_MAIN();
