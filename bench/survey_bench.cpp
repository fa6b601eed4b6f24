// The surveyor's report of a 255-vertex polygon: the figures alone (lengths, azimuths,
// centroid, crossing edges, the traverse closure and its adjustment), and the figures with
// each layout written into memory by the program's real writer. Run:
// build/<dir>/bench/tegrix_survey_bench (a Release build with -DTEGRIX_BENCHMARKS=ON).
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/survey.h"
#include "report/report.h"

namespace {

constexpr int kVertices = 255;

// A regular 255-gon of radius 1000 on map-grid coordinates, entered as a traverse so that the
// closure and the compass rule are part of the work.
const geometry::Polygon& Traverse() {
  static const geometry::Polygon made = [] {
    geometry::Polygon polygon;
    for (int i = 0; i < kVertices; ++i) {
      double angle = 2 * 3.141592653589793 * i / kVertices;
      geometry::Point vertex{500000 + 1000 * std::cos(angle), 4000000 + 1000 * std::sin(angle)};
      if (i > 0) {
        polygon.AddLegEnd(vertex);
      } else {
        polygon.AddPoint(vertex);
      }
    }
    return polygon;
  }();
  return made;
}

void BM_SurveyFigures(benchmark::State& state) {
  geometry::Survey figures;
  for (auto _ : state) {
    geometry::SurveyPolygon(Traverse(), {.unit = geometry::Unit::kMetre, .adjust = true}, figures);
    benchmark::DoNotOptimize(figures.perimeter);
  }
}
BENCHMARK(BM_SurveyFigures);

void BM_WholeReport(benchmark::State& state) {
  const auto format = static_cast<report::ReportFormat>(state.range(0));
  static char buffer[1 << 17];
  geometry::Survey figures;
  for (auto _ : state) {
    geometry::SurveyPolygon(Traverse(), {.unit = geometry::Unit::kMetre, .adjust = true}, figures);
    report::ReportOutput out = report::BufferReport(buffer, sizeof buffer);
    report::WriteReport(figures, format, "bench.da", out);
    benchmark::DoNotOptimize(out.length);
  }
}
BENCHMARK(BM_WholeReport)->ArgName("format(0=text,1=csv,2=json)")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
