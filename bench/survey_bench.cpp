// The surveyor's report of a 255-vertex polygon: the figures alone (lengths, azimuths,
// centroid, crossing edges, the traverse closure and its adjustment), and the figures with
// each layout written into memory by the program's real writer. Run:
// build/<dir>/bench/tegrix_survey_bench (a Release build with -DTEGRIX_BENCHMARKS=ON).
#include <benchmark/benchmark.h>

#include <cmath>

#include "survey/report.h"
#include "survey/survey.h"

namespace {

constexpr int kVertices = 255;

// A regular 255-gon of radius 1000 on map-grid coordinates, entered as a traverse so that the
// closure and the compass rule are part of the work.
const polygon::Polygon& Traverse() {
  static const polygon::Polygon made = [] {
    polygon::Polygon polygon;
    polygon.vertex_count = kVertices;
    for (int i = 0; i < kVertices; ++i) {
      double angle = 2 * 3.141592653589793 * i / kVertices;
      polygon.vertices[i + 1] = {500000 + 1000 * std::cos(angle), 4000000 + 1000 * std::sin(angle)};
      polygon.from_leg[i + 1] = i > 0;
    }
    return polygon;
  }();
  return made;
}

void BM_SurveyFigures(benchmark::State& state) {
  survey::Survey figures;
  for (auto _ : state) {
    survey::SurveyPolygon(Traverse(), {.unit = survey::Unit::kMetre, .adjust = true}, figures);
    benchmark::DoNotOptimize(figures.perimeter);
  }
}
BENCHMARK(BM_SurveyFigures);

void BM_WholeReport(benchmark::State& state) {
  const auto format = static_cast<survey::ReportFormat>(state.range(0));
  static char buffer[1 << 17];
  survey::Survey figures;
  for (auto _ : state) {
    survey::SurveyPolygon(Traverse(), {.unit = survey::Unit::kMetre, .adjust = true}, figures);
    survey::ReportOutput out = survey::BufferReport(buffer, sizeof buffer);
    survey::WriteReport(figures, format, "bench.da", out);
    benchmark::DoNotOptimize(out.length);
  }
}
BENCHMARK(BM_WholeReport)->ArgName("format(0=text,1=csv,2=json)")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
