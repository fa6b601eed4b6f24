// The surveyor's figures of one polygon, computed once in the extended type from the
// coordinates as entered: perimeter, area, orientation, centroid, bounding box, every edge's
// length and azimuth, the edges that cross, and for a traverse its closure and, on request,
// its compass-rule adjustment.
//
// A polygon closes itself with an edge from its last vertex to its first. For a traverse that
// edge is one of two things, and the request says which: by default the legs leave out the one
// back to the start, and the edge is the computed closing leg; with `closed` they include it,
// and the edge is the misclosure, the gap the errors of the legs leave.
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
  bool has_direction;  // false for an edge of no length, which has no azimuth
  double azimuth;      // degrees clockwise from +y, 0 <= azimuth < 360; 0 without a direction
};

struct Traverse {
  Figure legs_length;  // every edge but the closing one
  // The legs include the one back to the start: the closing edge is the misclosure. Otherwise
  // it is the computed closing leg, and the figures of closure below do not apply.
  bool closed;
  // How far the last point lands from the first: the closing edge, or 0 when it closed exactly.
  Figure misclosure;
  // A misclosure within the rounding noise of the computed coordinates (at most the legs'
  // length over kClosureNoiseDivisor) is none: the traverse closes exactly, and its closing
  // edge, of no real length, is no edge of the survey.
  bool closed_exactly;
  Figure precision;                 // n of 1:n, the legs' length over the misclosure, rounded
  bool adjusted;                    // the compass-rule adjustment below was asked for
  Polygon adjusted_polygon;         // from leg or not, its vertices count as coordinates
  bool adjusted_vertices_overflow;  // an adjusted coordinate lies beyond the double range
  Figure adjusted_area;
};

// A misclosure of at most the legs' length over this (10^-9 of it) is rounding noise.
inline constexpr double kClosureNoiseDivisor = 1e9;

// Pairs beyond this many are counted but not listed: a Survey lives on the stack, which is
// small in some builds.
inline constexpr std::int32_t kMostCrossingsListed = 2048;

// Why a polygon has no centroid.
enum class NoCentroid {
  kNone,           // it has one
  kZeroArea,       // no area, no centre of it
  kOutsideBounds,  // loops of opposite sense cancel, and the centre falls outside the polygon
};

struct Survey {
  Polygon polygon;  // as entered
  Unit unit;
  Figure area;
  Figure perimeter;
  bool has_orientation;  // false for a signed area of 0
  bool clockwise;
  NoCentroid no_centroid;  // centroid_x and centroid_y hold only with kNone
  Figure centroid_x;
  Figure centroid_y;
  double min_x, min_y, max_x, max_y;
  Edge edges[Polygon::kMaxVertices];
  // The edges the survey lists: all but the closing edge of a traverse that closes exactly.
  std::int32_t edge_count;
  std::int32_t crossing_count;  // all found, listed or not
  EdgePair crossings[kMostCrossingsListed];
  bool is_traverse;
  Traverse traverse;
  // With a unit: the area in square metres, hectares, square feet and acres.
  Figure area_m2, area_ha, area_ft2, area_acres;
};

struct SurveyRequest {
  Unit unit = Unit::kNone;
  bool adjust = false;  // the compass-rule adjustment of a traverse; implies `closed`
  bool closed = false;  // a traverse's legs include the one back to the start
};

// Fills `survey` for `polygon` (at least one vertex), as entered, before any translation.
void SurveyPolygon(const Polygon& polygon, SurveyRequest request, Survey& survey);

// Vertex i of the surveyed polygon.
inline const Point& VertexAt(const Survey& survey, std::int32_t i) {
  return survey.polygon.Vertex(i);
}

// The polygon's edges, one from each vertex, the closing one included.
inline std::int32_t EdgeCount(const Survey& survey) {
  return survey.polygon.VertexCount();
}

// The crossing pairs the survey holds: all of them, or the first kMostCrossingsListed.
inline std::int32_t CrossingsListed(const Survey& survey) {
  return survey.crossing_count < kMostCrossingsListed ? survey.crossing_count
                                                      : kMostCrossingsListed;
}

}  // namespace geometry
