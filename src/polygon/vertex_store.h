// The polygon being worked on: one process-wide store that capture fills, normalisation
// translates and the area report reads.
#pragma once

#include <cstdint>

namespace polygon {

struct Point {
  double x;
  double y;
};

// Slots 1 .. VertexCount hold the polygon after a capture; slot 0 is the area report's copy
// of the last vertex.
inline constexpr std::int32_t kHighestSlot = 256;
extern Point Vertices[kHighestSlot + 1];

// While the dialogue runs: the next slot to fill. After a capture: the number of vertices.
extern std::int32_t VertexCount;

}  // namespace polygon
