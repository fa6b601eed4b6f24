// The geometry the surveyor's report rests on, per call: the square root, the arctangent and
// the azimuth in degrees on steps of a typical traverse, and the crossing search on polygons
// of 255 vertices, simple (the double-precision filter decides every orientation) and with all
// vertices on one line (every orientation takes the exact path).
// Run: build/<dir>/bench/tegrix_geometry_bench (a Release build with -DTEGRIX_BENCHMARKS=ON).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "extended/arctangent.h"
#include "extended/square_root.h"
#include "geometry/crossings.h"

namespace {

using extended::Extended;

constexpr int kSteps = 1024;

// Steps of up to a kilometre in any direction, as a traverse's legs give them.
const std::vector<Extended>& Steps() {
  static const std::vector<Extended> steps = [] {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> metres(-1000, 1000);
    std::vector<Extended> values;
    for (int i = 0; i < 2 * kSteps; ++i) values.push_back(Extended(metres(random)));
    return values;
  }();
  return steps;
}

void BM_SquareRoot(benchmark::State& state) {
  const std::vector<Extended>& steps = Steps();
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) {
      benchmark::DoNotOptimize(
          extended::SquareRoot(steps[i] * steps[i] + steps[i + kSteps] * steps[i + kSteps]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_SquareRoot);

void BM_ArcTangent2(benchmark::State& state) {
  const std::vector<Extended>& steps = Steps();
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) {
      benchmark::DoNotOptimize(extended::ArcTangent2(steps[i], steps[i + kSteps]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_ArcTangent2);

void BM_AzimuthDegrees(benchmark::State& state) {
  const std::vector<Extended>& steps = Steps();
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) {
      benchmark::DoNotOptimize(extended::AzimuthDegrees(steps[i], steps[i + kSteps]));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_AzimuthDegrees);

constexpr int kVertices = 255;

// A star with 255 points at alternating radii: simple, no pair reported.
std::vector<geometry::Point> Star() {
  std::vector<geometry::Point> star;
  for (int i = 0; i < kVertices; ++i) {
    extended::SineCosine turn =
        extended::SineAndCosine(Extended(6.283185307179586 * i / kVertices));
    double radius = i % 2 == 0 ? 1000.0 : 900.0;
    star.push_back(
        {extended::StoreDouble(turn.cosine * radius), extended::StoreDouble(turn.sine * radius)});
  }
  return star;
}

// 255 vertices along one line, there and back: every pair overlaps somewhere.
std::vector<geometry::Point> OnOneLine() {
  std::vector<geometry::Point> line;
  for (int i = 0; i < kVertices; ++i) {
    double t = i % 2 == 0 ? i : kVertices - i;
    line.push_back({0.1 + 3 * t, 0.2 + 7 * t});
  }
  return line;
}

void RunCrossings(benchmark::State& state, const std::vector<geometry::Point>& polygon) {
  static geometry::EdgePair pairs[kVertices * kVertices / 2];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        geometry::FindCrossings(polygon.data(), kVertices, pairs, kVertices * kVertices / 2));
  }
}

void BM_FindCrossingsSimpleStar(benchmark::State& state) {
  RunCrossings(state, Star());
}
BENCHMARK(BM_FindCrossingsSimpleStar)->Unit(benchmark::kMicrosecond);

void BM_FindCrossingsAllOnOneLine(benchmark::State& state) {
  RunCrossings(state, OnOneLine());
}
BENCHMARK(BM_FindCrossingsAllOnOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
