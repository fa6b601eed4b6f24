// The polygon being worked on, as a value: whoever captures, translates, reports or shows it
// is handed the one it works on.
#pragma once

#include <cstdint>

namespace polygon {

struct Point {
  double x;
  double y;
};

inline constexpr std::int32_t kHighestSlot = 256;

// Slots 1 .. vertex_count hold the vertices, numbered as the user sees them; slot 0 stays
// unused.
struct Polygon {
  Point vertices[kHighestSlot + 1] = {};
  std::int32_t vertex_count = 0;
  // Whether each vertex came from a leg (distance and azimuth) rather than from coordinates.
  bool from_leg[kHighestSlot + 1] = {};
};

// The number of vertices held: while the dialogue runs, those entered so far; after a capture,
// the polygon's.
inline std::int32_t VertexCount(const Polygon& polygon) {
  return polygon.vertex_count;
}

// The slot the next entry fills, the number the dialogue's prompt shows.
inline std::int32_t NextSlot(const Polygon& polygon) {
  return polygon.vertex_count + 1;
}

// A traverse: every vertex after the first came from a leg.
inline bool EnteredAsTraverse(const Polygon& polygon) {
  for (std::int32_t slot = 2; slot <= polygon.vertex_count; ++slot) {
    if (!polygon.from_leg[slot]) return false;
  }
  return polygon.vertex_count >= 2;
}

}  // namespace polygon
