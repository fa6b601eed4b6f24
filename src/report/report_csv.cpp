// The edge table as CSV: a header row, then one row per edge with the closing edge last,
// vertices numbered from 0; the angle texts hold double quotes and so are quoted, their quotes
// doubled. A figure beyond the double range, or one an edge of no length does not have, is an
// empty field.
#include "report/angle_text.h"
#include "report/figure_text.h"
#include "report/report.h"

namespace report {

using geometry::Edge;
using geometry::Survey;
namespace {

void QuotedField(ReportOutput& out, std::string_view field) {
  Text(out, "\"");
  for (std::size_t i = 0; i < field.size(); ++i) {
    Text(out, field.substr(i, 1));
    if (field[i] == '"') Text(out, "\"");
  }
  Text(out, "\"");
}

}  // namespace

void WriteCsvReport(const Survey& survey, ReportOutput& out) {
  Text(out, "from,to,length,azimuth_deg,azimuth_dms,bearing");
  EndLine(out);
  for (std::int32_t i = 0; i < survey.edge_count; ++i) {
    const Edge& edge = survey.edges[i];
    Integer(out, edge.from, 0);
    Text(out, ",");
    Integer(out, edge.to, 0);
    Text(out, ",");
    if (!edge.length.overflow) WriteFigure(out, edge.length.value, kLengthDecimals);
    Text(out, ",");
    if (edge.has_direction) {
      double azimuth = AzimuthShown(edge.azimuth, kAzimuthDecimals);
      WriteFigure(out, azimuth, kAzimuthDecimals);
      Text(out, ",");
      QuotedField(out, View(DegreesMinutesSeconds(azimuth)));
      Text(out, ",");
      QuotedField(out, View(QuadrantBearing(azimuth)));
    } else {
      Text(out, ",,");
    }
    EndLine(out);
  }
}

}  // namespace report
