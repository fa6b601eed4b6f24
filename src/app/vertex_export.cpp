// The run's polygon as a host that shows it reads it: the page draws the vertices the program
// holds, with the coordinates it holds, instead of computing them a second time.
#include <cstdint>

#include "app/driver.h"
#include "polygon/vertex_store.h"

namespace {

polygon::Point VertexAt(std::int32_t slot) {
  const polygon::Polygon* polygon = app::WorkingPolygon();
  if (polygon == nullptr || slot < 0 || slot > polygon::kHighestSlot) return {0.0, 0.0};
  return polygon->vertices[slot];
}

}  // namespace

extern "C" {

// The vertices held so far: while the dialogue runs, those entered; after a capture, the
// polygon's.
std::int32_t tegrix_vertex_count() {
  const polygon::Polygon* polygon = app::WorkingPolygon();
  return polygon == nullptr ? 0 : polygon::VertexCount(*polygon);
}

// Slot `slot` (0 to 256); slots outside give 0.
double tegrix_vertex_x(std::int32_t slot) {
  return VertexAt(slot).x;
}

double tegrix_vertex_y(std::int32_t slot) {
  return VertexAt(slot).y;
}
}
