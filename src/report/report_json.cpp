// Everything as one JSON object, one member to a line and one edge to a line. Numbers are the
// report's figures: lengths, coordinates and areas with 3 decimals, azimuths in degrees with
// 6, beyond 2^120 the shortest digits that read back; a figure beyond the double range, or one
// that does not apply, is null. Vertices and edges are numbered from 0.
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

// Starts each member on a line of its own, ending the line of the one before with a comma.
struct Members {
  ReportOutput& out;
  // True until the first member is started, so only a later member puts a comma on the line before
  // it.
  bool first = true;
};

// The comma for a member is written only once another member follows, so the last member's line
// has none; WriteJsonReport ends that last line itself.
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

void Null(ReportOutput& out) {
  Text(out, "null");
}

// An overflowed figure becomes null; otherwise the value is written with `decimals`, 3 by default.
void Number(ReportOutput& out, Figure figure, std::int32_t decimals = kLengthDecimals) {
  if (figure.overflow) {
    Null(out);
  } else {
    WriteFigure(out, figure.value, decimals);
  }
}

// A plain double is wrapped as a Figure that never overflows, so it is always written as a number.
void Number(ReportOutput& out, double value, std::int32_t decimals = kLengthDecimals) {
  Number(out, Figure{value, false}, decimals);
}

// An edge's azimuth; null for an edge of no length, which has none.
void Azimuth(ReportOutput& out, const Edge& edge) {
  if (!edge.has_direction) {
    Null(out);
  } else {
    // Written as AzimuthShown returns it, so 359.9999996, which is 360.000000 at 6 decimals, comes
    // out as 0.000000.
    Number(out, AzimuthShown(edge.azimuth, kAzimuthDecimals), kAzimuthDecimals);
  }
}

// A JSON string of bytes that need no escape but the double quote.
void String(ReportOutput& out, std::string_view text) {
  // Only the double quote is escaped, with a backslash before it: a"b becomes "a\"b".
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
  // CrossingsListed can be fewer than crossing_count. Both counts are written as their own
  // members, so a reader can tell when the list is cut short.
  for (std::int32_t i = 0; i < CrossingsListed(survey); ++i) {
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
  for (std::int32_t i = 0; i < survey.edge_count; ++i) {
    const Edge& edge = survey.edges[i];
    // Every edge begins on a new line, and each edge after the first puts a comma on the line
    // before it. The opening bracket stays on the member's line, and the closing bracket gets its
    // own indented line after the loop.
    Text(out, i == 0 ? "" : ",");
    EndLine(out);
    Text(out, "    {\"from\": ");
    Integer(out, edge.from, 0);
    Text(out, ", \"to\": ");
    Integer(out, edge.to, 0);
    Text(out, ", \"length\": ");
    Number(out, edge.length);
    Text(out, ", \"azimuth\": ");
    Azimuth(out, edge);
    Text(out, ", \"dms\": ");
    // The dms and bearing texts are made from the same shown azimuth as the azimuth member, so all
    // three agree. An edge with no direction gets null for both.
    if (edge.has_direction) {
      double azimuth = AzimuthShown(edge.azimuth, kAzimuthDecimals);
      String(out, View(DegreesMinutesSeconds(azimuth)));
      Text(out, ", \"bearing\": ");
      String(out, View(QuadrantBearing(azimuth)));
    } else {
      Null(out);
      Text(out, ", \"bearing\": ");
      Null(out);
    }
    Text(out, "}");
  }
  EndLine(out);
  Text(out, "  ]");
}

// {"length": ..., "azimuth": ...}
void LengthAndAzimuth(ReportOutput& out, const Edge& edge) {
  Text(out, "{\"length\": ");
  Number(out, edge.length);
  Text(out, ", \"azimuth\": ");
  Azimuth(out, edge);
  Text(out, "}");
}

void AdjustedPolygon(ReportOutput& out, const Traverse& traverse) {
  // Starts with a comma because it continues the traverse object after its precision member.
  Text(out, ", \"adjusted\": {\"coordinates\": ");
  // When the adjusted vertices overflow, the coordinates are null, but the adjusted area is still
  // written, with its own overflow check.
  if (traverse.adjusted_vertices_overflow) {
    Null(out);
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

// The closure's members are always there; null where they do not apply.
void TraverseMember(ReportOutput& out, const Survey& survey) {
  const Traverse& traverse = survey.traverse;
  // The closing edge is the last entry of survey.edges.
  const Edge& closing = survey.edges[geometry::EdgeCount(survey) - 1];
  Text(out, "{\"legs_length\": ");
  Number(out, traverse.legs_length);
  Text(out, ", \"closed\": ");
  Text(out, traverse.closed ? "true" : "false");
  Text(out, ", \"misclosure\": ");
  if (traverse.closed) {
    Number(out, traverse.misclosure);
  } else {
    Null(out);
  }
  Text(out, ", \"misclosure_azimuth\": ");
  // The misclosure azimuth is the closing edge's azimuth. It and the precision, written with 0
  // decimals, are present only for a traverse that is closed but not closed exactly.
  if (traverse.closed && !traverse.closed_exactly) {
    Azimuth(out, closing);
  } else {
    Null(out);
  }
  Text(out, ", \"precision\": ");
  if (traverse.closed && !traverse.closed_exactly) {
    Number(out, traverse.precision, 0);
  } else {
    Null(out);
  }
  // The adjusted member is added only when the traverse was adjusted.
  if (traverse.adjusted) AdjustedPolygon(out, traverse);
  Text(out, "}");
}

void Centroid(ReportOutput& out, const Survey& survey) {
  // Any reason the survey gives for having no centroid makes the member null.
  if (survey.no_centroid != NoCentroid::kNone) {
    Null(out);
    return;
  }
  Text(out, "[");
  Number(out, survey.centroid_x);
  Text(out, ", ");
  Number(out, survey.centroid_y);
  Text(out, "]");
}

void Areas(Members& members, const Survey& survey) {
  ReportOutput& out = members.out;
  // Called only when the survey has a unit. It writes the unit name, then four area members keyed
  // by AreaNamesOf, each null if its figure overflowed.
  Member(members, "unit");
  String(out, UnitName(survey.unit));
  const AreaNames names = AreaNamesOf(survey.unit);
  const struct {
    std::string_view name;
    Figure figure;
  } areas[] = {{names.square_metres.key, survey.area_m2},
               {names.hectares.key, survey.area_ha},
               {names.square_feet.key, survey.area_ft2},
               {names.acres.key, survey.area_acres}};
  for (const auto& area : areas) {
    Member(members, area.name);
    Number(out, area.figure);
  }
}

}  // namespace

void WriteJsonReport(const Survey& survey, ReportOutput& out) {
  Text(out, "{");
  EndLine(out);
  Members members{out};
  Member(members, "vertices");
  Integer(out, survey.polygon.VertexCount(), 0);
  Member(members, "area");
  Number(out, survey.area);
  Member(members, "perimeter");
  Number(out, survey.perimeter);
  Member(members, "orientation");
  if (!survey.has_orientation) {
    Null(out);
  } else {
    String(out, survey.clockwise ? "clockwise" : "counter-clockwise");
  }
  Member(members, "centroid");
  Centroid(out, survey);
  Member(members, "bounding_box");
  const double box[] = {survey.min_x, survey.min_y, survey.max_x, survey.max_y};
  // Testing the element's address against the array's start picks "[" for the first corner, which
  // yields [min_x, min_y, max_x, max_y].
  for (const double& corner : box) {
    Text(out, &corner == box ? "[" : ", ");
    Number(out, corner);
  }
  Text(out, "]");
  const Edge& closing = survey.edges[geometry::EdgeCount(survey) - 1];
  // A polygon that is not a traverse always gets closing_edge. A traverse gets closing_leg only
  // when it is not closed, and a closed traverse gets neither.
  if (!survey.is_traverse) {
    Member(members, "closing_edge");
    LengthAndAzimuth(out, closing);
  } else if (!survey.traverse.closed) {
    Member(members, "closing_leg");
    LengthAndAzimuth(out, closing);
  }
  Member(members, "crossings");
  Crossings(out, survey);
  Member(members, "crossing_count");
  Integer(out, survey.crossing_count, 0);
  Member(members, "crossings_listed");
  Integer(out, CrossingsListed(survey), 0);
  Member(members, "edges");
  Edges(out, survey);
  if (survey.is_traverse) {
    Member(members, "traverse");
    TraverseMember(out, survey);
  }
  if (survey.unit != Unit::kNone) Areas(members, survey);
  // Ends the last member's line with no comma, then closes the object.
  EndLine(out);
  Text(out, "}");
  EndLine(out);
}

}  // namespace report
