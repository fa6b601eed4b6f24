// The vertex store as a host that shows the polygon reads it: the page draws the vertices the
// program holds, with the coordinates it holds, instead of computing them a second time.
#include <cstdint>

#include "polygon/vertex_store.h"

extern "C" {

std::int32_t tegrix_vertex_count() {
  return polygon::VertexCount;
}

// Slot `slot` (0 to 256); slots outside give 0.
double tegrix_vertex_x(std::int32_t slot) {
  return slot >= 0 && slot <= polygon::kHighestSlot ? polygon::Vertices[slot].x : 0.0;
}

double tegrix_vertex_y(std::int32_t slot) {
  return slot >= 0 && slot <= polygon::kHighestSlot ? polygon::Vertices[slot].y : 0.0;
}
}
