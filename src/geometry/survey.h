// The surveyor's figures of one polygon, computed once in the extended type from the
// coordinates as entered: perimeter, area, orientation, centroid, bounding box, every edge's
// length and azimuth, the edges that cross, and for a traverse its closure and, on request,
// its compass-rule adjustment.
#pragma once

#include <cstdint>

#include "geometry/crossings.h"
#include "geometry/polygon.h"
#include "geometry/units.h"

namespace geometry {

// A figure stored as a double, or flagged when it lies beyond the double range.
struct Figure {
  double value;
  bool overflow;
};

// Vertices and edges are numbered from 0 here: edge i runs from vertex i to vertex i + 1, and
// the last edge closes the polygon back to vertex 0.
struct Edge {
  std::int32_t from;
  std::int32_t to;
  Figure length;
  double azimuth;  // degrees clockwise from +y, 0 <= azimuth < 360; 0 for an edge of no length
};

struct Traverse {
  Figure legs_length;  // every edge but the closing one
  Figure misclosure;   // the closing edge: how far the last point lands from the first
  bool closed_exactly;
  Figure precision;                 // n of 1:n, the legs' length over the misclosure rounded down
  bool adjusted;                    // the compass-rule adjustment below was asked for
  Polygon adjusted_polygon;         // from leg or not, its vertices count as coordinates
  bool adjusted_vertices_overflow;  // an adjusted coordinate lies beyond the double range
  Figure adjusted_area;
};

// Pairs beyond this many are counted but not listed.
inline constexpr std::int32_t kMostCrossingsListed = 2048;

struct Survey {
  Polygon polygon;  // as entered
  Unit unit;
  Figure area;
  Figure perimeter;
  bool clockwise;  // a signed area of 0 counts as counter-clockwise
  Figure centroid_x;
  Figure centroid_y;
  double min_x, min_y, max_x, max_y;
  Edge edges[Polygon::kMaxVertices];
  std::int32_t crossing_count;  // all found, listed or not
  EdgePair crossings[kMostCrossingsListed];
  bool is_traverse;
  Traverse traverse;
  // With a unit: the area in square metres, hectares, square feet and acres.
  Figure area_m2, area_ha, area_ft2, area_acres;
};

struct SurveyRequest {
  Unit unit = Unit::kNone;
  bool adjust = false;  // the compass-rule adjustment of a traverse
};

// Fills `survey` for `polygon` (at least one vertex), as entered, before any translation.
void SurveyPolygon(const Polygon& polygon, SurveyRequest request, Survey& survey);

// Vertex i of the surveyed polygon.
inline const Point& VertexAt(const Survey& survey, std::int32_t i) {
  return survey.polygon.Vertex(i);
}

inline std::int32_t EdgeCount(const Survey& survey) {
  return survey.polygon.VertexCount();
}

}  // namespace geometry
