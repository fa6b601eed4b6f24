// The vertex store as a host that shows the polygon reads it: the page draws the vertices the
// program holds, with the coordinates it holds, instead of computing them a second time, and
// writes them as the program's echo lines do.
#include <cstdint>
#include <cstring>

#include "console/real_writer.h"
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
