// Everything as one JSON object, one member to a line and one edge to a line. Numbers are the
// real writer's: lengths, coordinates and areas with 3 decimals, azimuths in degrees with 6; a
// figure beyond the double range is null. Vertices and edges are numbered from 0.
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

// Starts each member on a line of its own, ending the line of the one before with a comma.
struct Members {
  ReportOutput& out;
  bool first = true;
};

void Member(Members& members, std::string_view name) {
  ReportOutput& out = members.out;
  if (!members.first) {
    Text(out, ",");
    EndLine(out);
  }
  members.first = false;
  Text(out, "  \"");
  Text(out, name);
  Text(out, "\": ");
}

void Number(ReportOutput& out, Figure figure, std::int32_t decimals = kLengthDecimals) {
  if (figure.overflow) {
    Text(out, "null");
  } else {
    Real(out, figure.value, 0, decimals);
  }
}

void Number(ReportOutput& out, double value, std::int32_t decimals = kLengthDecimals) {
  Number(out, Figure{value, false}, decimals);
}

// A JSON string of bytes that need no escape but the double quote.
void String(ReportOutput& out, std::string_view text) {
  Text(out, "\"");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') Text(out, "\\");
    Text(out, text.substr(i, 1));
  }
  Text(out, "\"");
}

void Pair(ReportOutput& out, double first, double second) {
  Text(out, "[");
  Number(out, first);
  Text(out, ", ");
  Number(out, second);
  Text(out, "]");
}

void Crossings(ReportOutput& out, const Survey& survey) {
  Text(out, "[");
  std::int32_t listed =
      survey.crossing_count < kMostCrossingsListed ? survey.crossing_count : kMostCrossingsListed;
  for (std::int32_t i = 0; i < listed; ++i) {
    if (i > 0) Text(out, ", ");
    Text(out, "[");
    Integer(out, survey.crossings[i].first, 0);
    Text(out, ", ");
    Integer(out, survey.crossings[i].second, 0);
    Text(out, "]");
  }
  Text(out, "]");
}

void Edges(ReportOutput& out, const Survey& survey) {
  Text(out, "[");
  for (std::int32_t i = 0; i < EdgeCount(survey); ++i) {
    const Edge& edge = survey.edges[i];
    Text(out, i == 0 ? "" : ",");
    EndLine(out);
    Text(out, "    {\"from\": ");
    Integer(out, edge.from, 0);
    Text(out, ", \"to\": ");
    Integer(out, edge.to, 0);
    Text(out, ", \"length\": ");
    Number(out, edge.length);
    Text(out, ", \"azimuth\": ");
    Number(out, edge.azimuth, kAzimuthDecimals);
    Text(out, ", \"dms\": ");
    String(out, View(DegreesMinutesSeconds(edge.azimuth)));
    Text(out, ", \"bearing\": ");
    String(out, View(QuadrantBearing(edge.azimuth)));
    Text(out, "}");
  }
  EndLine(out);
  Text(out, "  ]");
}

void AdjustedPolygon(ReportOutput& out, const Traverse& traverse) {
  Text(out, ", \"adjusted\": {\"vertices\": ");
  if (traverse.adjusted_vertices_overflow) {
    Text(out, "null");
  } else {
    const Polygon& adjusted = traverse.adjusted_polygon;
    Text(out, "[");
    for (std::int32_t i = 0; i < adjusted.VertexCount(); ++i) {
      if (i > 0) Text(out, ", ");
      Pair(out, adjusted.Vertex(i).x, adjusted.Vertex(i).y);
    }
    Text(out, "]");
  }
  Text(out, ", \"area\": ");
  Number(out, traverse.adjusted_area);
  Text(out, "}");
}

void TraverseMember(ReportOutput& out, const Traverse& traverse) {
  Text(out, "{\"legs_length\": ");
  Number(out, traverse.legs_length);
  Text(out, ", \"misclosure\": ");
  Number(out, traverse.misclosure);
  Text(out, ", \"precision\": ");
  if (traverse.closed_exactly) {
    Text(out, "null");
  } else {
    Number(out, traverse.precision, 0);
  }
  if (traverse.adjusted) AdjustedPolygon(out, traverse);
  Text(out, "}");
}

}  // namespace

void WriteJsonReport(const Survey& survey, ReportOutput& out) {
  Text(out, "{");
  EndLine(out);
  Members members{out};
  Member(members, "vertices");
  Integer(out, EdgeCount(survey), 0);
  Member(members, "area");
  Number(out, survey.area);
  Member(members, "perimeter");
  Number(out, survey.perimeter);
  Member(members, "orientation");
  String(out, survey.clockwise ? "clockwise" : "counterclockwise");
  Member(members, "centroid");
  Text(out, "[");
  Number(out, survey.centroid_x);
  Text(out, ", ");
  Number(out, survey.centroid_y);
  Text(out, "]");
  Member(members, "bounding_box");
  const double box[] = {survey.min_x, survey.min_y, survey.max_x, survey.max_y};
  for (const double& corner : box) {
    Text(out, &corner == box ? "[" : ", ");
    Number(out, corner);
  }
  Text(out, "]");
  const Edge& closing = survey.edges[EdgeCount(survey) - 1];
  Member(members, "closing_edge");
  Text(out, "{\"length\": ");
  Number(out, closing.length);
  Text(out, ", \"azimuth\": ");
  Number(out, closing.azimuth, kAzimuthDecimals);
  Text(out, "}");
  Member(members, "crossings");
  Crossings(out, survey);
  Member(members, "crossing_count");
  Integer(out, survey.crossing_count, 0);
  Member(members, "edges");
  Edges(out, survey);
  if (survey.is_traverse) {
    Member(members, "traverse");
    TraverseMember(out, survey.traverse);
  }
  if (survey.unit != Unit::kNone) {
    Member(members, "unit");
    String(out, UnitName(survey.unit));
    const struct {
      std::string_view name;
      Figure figure;
    } areas[] = {{"area_m2", survey.area_m2},
                 {"area_ha", survey.area_ha},
                 {"area_ft2", survey.area_ft2},
                 {"area_acres", survey.area_acres}};
    for (const auto& area : areas) {
      Member(members, area.name);
      Number(out, area.figure);
    }
  }
  EndLine(out);
  Text(out, "}");
  EndLine(out);
}

}  // namespace report
