// The report for a person: a header, the summary lines, then the edge table with its columns
// aligned. Vertices are numbered from 1 here, as the dialogue's echo lines number them.
#include "report/angle_text.h"
#include "report/area_names.h"
#include "report/figure_text.h"
#include "report/report.h"

namespace report {

using geometry::Edge;
using geometry::Figure;
using geometry::NoCentroid;
using geometry::Polygon;
using geometry::Survey;
using geometry::Traverse;
using geometry::Unit;
using geometry::UnitName;
namespace {

// Every figure beyond the double range, in the summary and in the tables alike.
constexpr std::string_view kBeyond = "beyond the double range";
constexpr std::string_view kCrossingEdges = "Crossing edges";
// One crossing: kEdge, the edge's vertices "3-4", kMeetsEdge, the other edge's.
constexpr std::string_view kEdge = "edge ";
constexpr std::string_view kMeetsEdge = " meets edge ";
constexpr std::string_view kEdgeTableHeading =
    "     From    To          Length       Azimuth   Azimuth (DMS)   Bearing";
constexpr std::string_view kNoArea = "none (the area is zero)";

// "    Label:" padded so that every value starts in the same column; an empty label continues
// the value of the line above.
void Label(ReportOutput& out, std::string_view label) {
  constexpr std::int32_t kLabelColumns = 20;
  Blanks(out, 4);
  Text(out, label);
  Text(out, label.empty() ? " " : ":");
  Blanks(out, kLabelColumns - static_cast<std::int32_t>(label.size()) - 1);
}

// A figure with its name after it, or kBeyond alone.
void Named(ReportOutput& out, Figure figure, std::string_view name) {
  if (figure.overflow) {
    Text(out, kBeyond);
    return;
  }
  WriteFigure(out, figure.value, kLengthDecimals);
  Text(out, " ");
  Text(out, name);
}

std::string_view LengthName(const Survey& survey) {
  return survey.unit == Unit::kNone ? "units" : UnitName(survey.unit);
}

void Length(ReportOutput& out, const Survey& survey, Figure figure) {
  Named(out, figure, LengthName(survey));
}

// An edge's length, and where it has a direction, " at " its azimuth.
void LengthAndAzimuth(ReportOutput& out, const Survey& survey, const Edge& edge) {
  Length(out, survey, edge.length);
  if (!edge.has_direction) return;
  Text(out, " at ");
  WriteFigure(out, AzimuthShown(edge.azimuth, kAzimuthDecimals), kAzimuthDecimals);
}

void Point(ReportOutput& out, double x, double y) {
  WriteFigure(out, x, kLengthDecimals);
  Text(out, ", ");
  WriteFigure(out, y, kLengthDecimals);
}

// With a unit, the area in square metres, hectares, square feet and acres, one to a line.
void AreaLines(ReportOutput& out, const Survey& survey) {
  Label(out, "Area");
  if (survey.unit == Unit::kNone || survey.area.overflow) {
    Named(out, survey.area, "square units");
    EndLine(out);
    return;
  }
  const AreaNames names = AreaNamesOf(survey.unit);
  struct Line {
    Figure figure;
    std::string_view name;
  };
  const Line lines[] = {{survey.area_m2, names.square_metres.label},
                        {survey.area_ha, names.hectares.label},
                        {survey.area_ft2, names.square_feet.label},
                        {survey.area_acres, names.acres.label}};
  for (const Line& line : lines) {
    if (&line != lines) Label(out, "");
    Named(out, line.figure, line.name);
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
  const std::int32_t listed = CrossingsListed(survey);
  Integer(out, survey.crossing_count, 0);
  Text(out, survey.crossing_count == 1 ? " pair" : " pairs");
  if (listed < survey.crossing_count) {
    Text(out, " (the first ");
    Integer(out, listed, 0);
    Text(out, " listed)");
  }
  EndLine(out);
  for (std::int32_t i = 0; i < listed; ++i) {
    Label(out, "");
    Text(out, kEdge);
    EdgeName(out, survey, survey.crossings[i].first);
    Text(out, kMeetsEdge);
    EdgeName(out, survey, survey.crossings[i].second);
    EndLine(out);
  }
}

void AdjustedLines(ReportOutput& out, const Survey& survey) {
  const Traverse& traverse = survey.traverse;
  Label(out, "Adjusted area");
  Named(out, traverse.adjusted_area,
        survey.unit == Unit::kNone ? "square units" : AreaNamesOf(survey.unit).square_unit);
  EndLine(out);
  Text(out, "    Adjusted coordinates:");
  if (traverse.adjusted_vertices_overflow) {
    Text(out, " ");
    Text(out, kBeyond);
  }
  EndLine(out);
  if (traverse.adjusted_vertices_overflow) return;
  const Polygon& adjusted = traverse.adjusted_polygon;
  for (std::int32_t i = 0; i < adjusted.VertexCount(); ++i) {
    Blanks(out, 4);
    Integer(out, i + 1, 5);  // numbered as people count
    FigureColumn(out, adjusted.Vertex(i).x, 16, kLengthDecimals);
    FigureColumn(out, adjusted.Vertex(i).y, 16, kLengthDecimals);
    EndLine(out);
  }
}

// A traverse whose legs include the one back to the start: how far it misses, and how well.
void ClosureLines(ReportOutput& out, const Survey& survey) {
  const Traverse& traverse = survey.traverse;
  Label(out, "Legs");
  Length(out, survey, traverse.legs_length);
  EndLine(out);
  if (!traverse.closed) return;
  Label(out, "Misclosure");
  if (traverse.closed_exactly) {
    Length(out, survey, traverse.misclosure);
  } else {
    LengthAndAzimuth(out, survey, survey.edges[survey.edge_count - 1]);
  }
  EndLine(out);
  Label(out, "Precision");
  if (traverse.closed_exactly) {
    Text(out, "closed exactly");
  } else {
    Text(out, "1:");
    if (traverse.precision.overflow) {
      Text(out, kBeyond);
    } else {
      WriteFigure(out, traverse.precision.value, 0);
    }
  }
  EndLine(out);
  if (traverse.adjusted) AdjustedLines(out, survey);
}

void CentroidLine(ReportOutput& out, const Survey& survey) {
  Label(out, "Centroid");
  if (survey.no_centroid == NoCentroid::kZeroArea) {
    Text(out, kNoArea);
  } else if (survey.no_centroid == NoCentroid::kOutsideBounds) {
    Text(out, "none (loops that cancel put it outside the bounding box)");
  } else if (survey.centroid_x.overflow || survey.centroid_y.overflow) {
    Text(out, kBeyond);
  } else {
    Point(out, survey.centroid_x.value, survey.centroid_y.value);
  }
  EndLine(out);
}

void Summary(ReportOutput& out, const Survey& survey) {
  Label(out, "Vertices");
  Integer(out, survey.polygon.VertexCount(), 0);
  EndLine(out);
  AreaLines(out, survey);
  Label(out, "Perimeter");
  Length(out, survey, survey.perimeter);
  EndLine(out);
  Label(out, "Orientation");
  if (!survey.has_orientation) {
    Text(out, kNoArea);
  } else {
    Text(out, survey.clockwise ? "clockwise" : "counter-clockwise");
  }
  EndLine(out);
  CentroidLine(out, survey);
  Label(out, "Bounding box");
  Point(out, survey.min_x, survey.min_y);
  Text(out, " to ");
  Point(out, survey.max_x, survey.max_y);
  EndLine(out);
  // A closed traverse says its closing edge as the misclosure, below.
  if (!survey.is_traverse || !survey.traverse.closed) {
    Label(out, survey.is_traverse ? "Closing leg" : "Closing edge");
    LengthAndAzimuth(out, survey, survey.edges[geometry::EdgeCount(survey) - 1]);
    EndLine(out);
  }
  CrossingLines(out, survey);
  if (survey.is_traverse) ClosureLines(out, survey);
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
  for (std::int32_t i = 0; i < survey.edge_count; ++i) {
    const Edge& edge = survey.edges[i];
    Integer(out, edge.from + 1, 9);
    Integer(out, edge.to + 1, 6);
    if (edge.length.overflow) {
      TextColumn(out, kBeyond, 16);
    } else {
      FigureColumn(out, edge.length.value, 16, kLengthDecimals);
    }
    if (edge.has_direction) {
      double azimuth = AzimuthShown(edge.azimuth, kAzimuthDecimals);
      FigureColumn(out, azimuth, 14, kAzimuthDecimals);
      AngleColumn(out, View(DegreesMinutesSeconds(azimuth)), 16);
      Text(out, "   ");
      Text(out, View(QuadrantBearing(azimuth)));
    }
    EndLine(out);
  }
}

}  // namespace

void WriteTextReport(const Survey& survey, std::string_view source, ReportOutput& out) {
  Text(out, "    Survey report");
  if (!source.empty()) {
    Text(out, " for ");
    Name(out, source);  // at a terminal as the file mode shows it
  }
  EndLine(out);
  EndLine(out);
  Summary(out, survey);
  EndLine(out);
  EdgeTable(out, survey);
  EndLine(out);
}

}  // namespace report
