// The surveyor's report for a host that shows it beside the drawing (the page): the host hands
// the vertices over one by one and reads the report's bytes back, in any of its layouts.
#include <cstdint>
#include <string_view>

#include "geometry/polygon.h"
#include "geometry/survey.h"
#include "platform/web/export.h"
#include "report/report.h"

namespace {

// The vertices handed over so far, the name of the file they came from (the text report's
// heading names it, as the command line's does), and the last report made from them.
geometry::Polygon Handed;
constexpr std::int32_t kSourceCapacity = 4096;
char SourceBytes[kSourceCapacity];
std::int32_t SourceLength = 0;
constexpr std::int32_t kReportCapacity = 1 << 17;  // the longest JSON report is below 64 KiB
char ReportBytes[kReportCapacity];
std::int32_t ReportLength = 0;

}  // namespace

TEGRIX_PAGE_EXPORT void tegrix_report_clear() {
  Handed.Clear();
  SourceLength = 0;
  ReportLength = 0;
}

// Adds the next byte (UTF-8) of the data file's name; none for a typed polygon. Returns 0, or
// -1 when the name is already 4096 bytes long.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_report_add_source_byte(std::int32_t byte) {
  if (SourceLength == kSourceCapacity) return -1;
  SourceBytes[SourceLength++] = static_cast<char>(byte);
  return 0;
}

// Adds the next vertex; `from_leg` nonzero when it came from a distance and an azimuth. Returns
// 0, or -1 when the polygon is already full (geometry::Polygon::kMaxVertices).
TEGRIX_PAGE_EXPORT std::int32_t tegrix_report_add_vertex(double x, double y,
                                                         std::int32_t from_leg) {
  geometry::Point vertex{x, y};
  bool added = from_leg != 0 ? Handed.AddLegEnd(vertex) : Handed.AddPoint(vertex);
  return added ? 0 : -1;
}

// Makes the report of the vertices handed over: `format` 0 text, 1 csv, 2 json, 3 svg; `unit` 0 none,
// 1 m, 2 ft, 3 usft; `adjust` nonzero for the compass-rule adjustment of a traverse, `closed`
// nonzero when a traverse's legs include the one back to the start (adjust implies it). Returns
// its length in bytes (UTF-8, lines ending in CR LF), or -1 for a polygon of fewer than 3
// vertices or a code out of range.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_report_make(std::int32_t format, std::int32_t unit,
                                                   std::int32_t adjust, std::int32_t closed) {
  ReportLength = 0;
  report::ReportFormat layout;
  geometry::Unit length_unit;
  if (Handed.VertexCount() < 3 || !report::FormatOfCode(format, layout) ||
      !geometry::UnitOfCode(unit, length_unit)) {
    return -1;
  }
  geometry::Survey figures;
  geometry::SurveyPolygon(
      Handed, {.unit = length_unit, .adjust = adjust != 0, .closed = closed != 0}, figures);
  report::ReportOutput out = report::BufferReport(ReportBytes, kReportCapacity);
  report::WriteReport(figures, layout,
                      std::string_view(SourceBytes, static_cast<std::size_t>(SourceLength)), out);
  ReportLength = out.length;
  return ReportLength;
}

// Byte `index` of the last report, or -1 past its end.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_report_byte(std::int32_t index) {
  if (index < 0 || index >= ReportLength) return -1;
  return static_cast<unsigned char>(ReportBytes[index]);
}
