// The edges of a polygon that cross or touch each other, found with exact orientation tests.
#pragma once

#include <cstdint>

#include "geometry/polygon.h"

namespace geometry {

// Edge `first` and edge `second` (first < second) have a point in common that they should not.
struct EdgePair {
  std::int32_t first, second;
};

// vertices[0 .. count-1] are the polygon; edge i runs from vertex i to vertex (i + 1) mod
// count. Writes every pair of edges that cross or touch, other than where consecutive edges
// meet, ordered by first and then second, at most `capacity` of them, and returns how many
// there are in all. The rules:
// - An edge of no length (a vertex repeated at once) is a point that the edges on either side
//   of it also reach: it is never reported itself, and the edges on either side of a run of
//   such edges count as consecutive.
// - Consecutive edges meet at their shared vertex; they are reported only when they run back
//   over each other along one line beyond it (a spike that folds onto itself).
// - Any two other edges are reported when they have a point in common: a crossing, an end on
//   the other edge, a shared vertex (the polygon passing twice through one point), or an
//   overlap along one line.
// Coordinates must be finite and count at most Polygon::kMaxVertices. The exact tests run only
// on pairs whose bounding boxes meet, found by a sweep in O(count log count) plus those pairs;
// no allocation.
std::int32_t FindCrossings(const Point* vertices, std::int32_t count, EdgePair* pairs,
                           std::int32_t capacity);

}  // namespace geometry
