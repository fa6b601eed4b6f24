// The report for a person: a header, the summary lines, then the edge table with its columns
// aligned. Vertices are numbered from 1 here, as the dialogue's echo lines number them.
#include "report/angle_text.h"
#include "report/report.h"

namespace report {

using geometry::Edge;
using geometry::EdgeCount;
using geometry::Figure;
using geometry::kMostCrossingsListed;
using geometry::Polygon;
using geometry::Survey;
using geometry::Traverse;
using geometry::Unit;
using geometry::UnitName;
namespace {

constexpr std::string_view kBeyond = "beyond the double range";
constexpr std::string_view kCrossingEdges = "Crossing edges";
// One crossing: kEdge, the edge's vertices "3-4", kMeetsEdge, the other edge's.
constexpr std::string_view kEdge = "edge ";
constexpr std::string_view kMeetsEdge = " meets edge ";
constexpr std::string_view kEdgeTableHeading =
    "     From    To          Length       Azimuth   Azimuth (DMS)   Bearing";

// "    Label:" padded so that every value starts in the same column; an empty label continues
// the value of the line above.
void Label(ReportOutput& out, std::string_view label) {
  constexpr std::int32_t kLabelColumns = 20;
  Blanks(out, 4);
  Text(out, label);
  Text(out, label.empty() ? " " : ":");
  Blanks(out, kLabelColumns - static_cast<std::int32_t>(label.size()) - 1);
}

void Length(ReportOutput& out, const Survey& survey, Figure figure) {
  FigureOr(out, figure, 0, kLengthDecimals, kBeyond);
  if (figure.overflow) return;
  Text(out, " ");
  Text(out, survey.unit == Unit::kNone ? "units" : UnitName(survey.unit));
}

void Point(ReportOutput& out, double x, double y) {
  Real(out, x, 0, kLengthDecimals);
  Text(out, ", ");
  Real(out, y, 0, kLengthDecimals);
}

// With a unit, the area in square metres, hectares, square feet and acres, one to a line.
void AreaLines(ReportOutput& out, const Survey& survey) {
  Label(out, "Area");
  if (survey.unit == Unit::kNone || survey.area.overflow) {
    FigureOr(out, survey.area, 0, kLengthDecimals, kBeyond);
    if (!survey.area.overflow) Text(out, " square units");
    EndLine(out);
    return;
  }
  struct Line {
    Figure figure;
    std::string_view name;
  };
  const Line lines[] = {{survey.area_m2, " m2"},
                        {survey.area_ha, " ha"},
                        {survey.area_ft2, " ft2"},
                        {survey.area_acres, " acres"}};
  for (const Line& line : lines) {
    if (&line != lines) Label(out, "");
    FigureOr(out, line.figure, 0, kLengthDecimals, kBeyond);
    if (!line.figure.overflow) Text(out, line.name);
    EndLine(out);
  }
}

// Vertex numbers from 1: "3-4 with 1-2".
void EdgeName(ReportOutput& out, const Survey& survey, std::int32_t edge) {
  Integer(out, survey.edges[edge].from + 1, 0);
  Text(out, "-");
  Integer(out, survey.edges[edge].to + 1, 0);
}

void CrossingLines(ReportOutput& out, const Survey& survey) {
  Label(out, kCrossingEdges);
  if (survey.crossing_count == 0) {
    Text(out, "none");
    EndLine(out);
    return;
  }
  Integer(out, survey.crossing_count, 0);
  Text(out, survey.crossing_count == 1 ? " pair" : " pairs");
  EndLine(out);
  std::int32_t listed =
      survey.crossing_count < kMostCrossingsListed ? survey.crossing_count : kMostCrossingsListed;
  for (std::int32_t i = 0; i < listed; ++i) {
    Label(out, "");
    Text(out, kEdge);
    EdgeName(out, survey, survey.crossings[i].first);
    Text(out, kMeetsEdge);
    EdgeName(out, survey, survey.crossings[i].second);
    EndLine(out);
  }
}

void TraverseLines(ReportOutput& out, const Survey& survey) {
  const Traverse& traverse = survey.traverse;
  Label(out, "Legs");
  Length(out, survey, traverse.legs_length);
  EndLine(out);
  Label(out, "Misclosure");
  Length(out, survey, traverse.misclosure);
  EndLine(out);
  Label(out, "Precision");
  if (traverse.closed_exactly) {
    Text(out, "closed exactly");
  } else {
    Text(out, "1:");
    FigureOr(out, traverse.precision, 0, 0, kBeyond);
  }
  EndLine(out);
  if (!traverse.adjusted) return;
  Label(out, "Adjusted area");
  FigureOr(out, traverse.adjusted_area, 0, kLengthDecimals, kBeyond);
  if (!traverse.adjusted_area.overflow) {
    Text(out, " square ");
    Text(out, survey.unit == Unit::kNone ? "units" : UnitName(survey.unit));
  }
  EndLine(out);
  Text(out, "    Adjusted vertices:");
  if (traverse.adjusted_vertices_overflow) Text(out, " beyond the double range");
  EndLine(out);
  if (traverse.adjusted_vertices_overflow) return;
  const Polygon& adjusted = traverse.adjusted_polygon;
  for (std::int32_t i = 0; i < adjusted.VertexCount(); ++i) {
    Blanks(out, 4);
    Integer(out, i + 1, 5);  // numbered as people count
    Real(out, adjusted.Vertex(i).x, 16, kLengthDecimals);
    Real(out, adjusted.Vertex(i).y, 16, kLengthDecimals);
    EndLine(out);
  }
}

void Summary(ReportOutput& out, const Survey& survey) {
  Label(out, "Vertices");
  Integer(out, EdgeCount(survey), 0);
  EndLine(out);
  AreaLines(out, survey);
  Label(out, "Perimeter");
  Length(out, survey, survey.perimeter);
  EndLine(out);
  Label(out, "Orientation");
  Text(out, survey.clockwise ? "clockwise" : "counter-clockwise");
  EndLine(out);
  Label(out, "Centroid");
  if (survey.centroid_x.overflow || survey.centroid_y.overflow) {
    Text(out, kBeyond);
  } else {
    Point(out, survey.centroid_x.value, survey.centroid_y.value);
  }
  EndLine(out);
  Label(out, "Bounding box");
  Point(out, survey.min_x, survey.min_y);
  Text(out, " to ");
  Point(out, survey.max_x, survey.max_y);
  EndLine(out);
  const std::int32_t closing = EdgeCount(survey) - 1;
  Label(out, "Closing edge");
  Length(out, survey, survey.edges[closing].length);
  Text(out, " at ");
  Real(out, survey.edges[closing].azimuth, 0, kAzimuthDecimals);
  EndLine(out);
  CrossingLines(out, survey);
  if (survey.is_traverse) TraverseLines(out, survey);
}

// Right-aligned by what a terminal shows: the degree sign is two bytes but one column.
void AngleColumn(ReportOutput& out, std::string_view angle, std::int32_t columns) {
  std::int32_t shown = static_cast<std::int32_t>(angle.size()) - 1;
  Blanks(out, columns - shown);
  Text(out, angle);
}

void EdgeTable(ReportOutput& out, const Survey& survey) {
  Text(out, kEdgeTableHeading);
  EndLine(out);
  for (std::int32_t i = 0; i < EdgeCount(survey); ++i) {
    const Edge& edge = survey.edges[i];
    Integer(out, edge.from + 1, 9);
    Integer(out, edge.to + 1, 6);
    FigureOr(out, edge.length, 16, kLengthDecimals, "overflow");
    Real(out, edge.azimuth, 14, kAzimuthDecimals);
    AngleColumn(out, View(DegreesMinutesSeconds(edge.azimuth)), 16);
    Text(out, "   ");
    Text(out, View(QuadrantBearing(edge.azimuth)));
    EndLine(out);
  }
}

}  // namespace

void WriteTextReport(const Survey& survey, std::string_view source, ReportOutput& out) {
  Text(out, "    Survey report");
  if (!source.empty()) {
    Text(out, " for ");
    Text(out, source);
  }
  EndLine(out);
  EndLine(out);
  Summary(out, survey);
  EndLine(out);
  EdgeTable(out, survey);
  EndLine(out);
}

}  // namespace report
