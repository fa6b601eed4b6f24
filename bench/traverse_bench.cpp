// The traverse step per leg: the program's own (the correctly rounded software sine and
// cosine, the same on every build) against the same step with the x87 sine-and-cosine
// instruction the x86-64 programs once took, which processors of different makers round
// differently. Run: build/<dir>/bench/tegrix_traverse_bench (a Release build with
// -DTEGRIX_BENCHMARKS=ON, on x86-64 for the second figure).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

#include "extended/extended.h"
#include "polygon/traverse.h"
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

void BM_TraverseStep(benchmark::State& state) {
  const auto& legs = Legs();
  polygon::Point at{0, 0};
  for (auto _ : state) {
    for (const Leg& leg : legs) at = polygon::TraverseStep(leg.distance, leg.azimuth, at);
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * kLegs);
}
BENCHMARK(BM_TraverseStep);

#if !TEGRIX_SOFT_EXTENDED
// The step as it was with the hardware instruction, for the comparison: the same radian value,
// products and stores.
constexpr long double kRadiansPerDegree = 0x8.EFA351294E9C8AEp-9L;

polygon::Point HardwareTraverseStep(double distance, double azimuth, polygon::Point previous) {
  long double radians = static_cast<double>(azimuth * kRadiansPerDegree);
  x87_reference::HardwareTurn turn = x87_reference::HardwareSineAndCosine(radians);
  return {static_cast<double>(previous.x + distance * turn.sine),
          static_cast<double>(previous.y + distance * turn.cosine)};
}

void BM_HardwareTraverseStep(benchmark::State& state) {
  const auto& legs = Legs();
  polygon::Point at{0, 0};
  for (auto _ : state) {
    for (const Leg& leg : legs) at = HardwareTraverseStep(leg.distance, leg.azimuth, at);
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * kLegs);
}
BENCHMARK(BM_HardwareTraverseStep);
#endif

}  // namespace

BENCHMARK_MAIN();
