// The run's polygon as a host that shows it reads it: the page draws the vertices the program
// holds, with the coordinates it holds, instead of computing them a second time.
#include <cstdint>
#include <cstring>

#include "app/driver.h"
#include "console/real_writer.h"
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

// `value` with 3 decimals as an echo line writes it, without its field's blanks, as a
// NUL-terminated text that stays until the next call.
const char* tegrix_coordinate_text(double value) {
  static char text[console::kLongestRealText + 1];
  char formatted[console::kLongestRealText];
  std::int32_t length = console::FormatReal(value, 10, 3, formatted);
  std::memcpy(text, formatted, static_cast<std::size_t>(length));
  text[length] = '\0';
  return text;
}
}
