// Where the run stands, for a host that follows it (the page, at every read of a line): what
// the program reads next, how many polygons it has reported, and the polygon it holds, with
// the coordinates it holds, so that the page draws them instead of computing them again.
#include <cstdint>
#include <cstring>

#include "app/driver.h"
#include "console/real_writer.h"
#include "geometry/polygon.h"
#include "platform/web/export.h"

namespace {

const geometry::Polygon* HeldPolygon() {
  return app::CurrentRun().polygon;
}

bool IsVertex(std::int32_t index) {
  const geometry::Polygon* polygon = HeldPolygon();
  return polygon != nullptr && index >= 0 && index < polygon->VertexCount();
}

}  // namespace

// The app::Stage of the next read: 0 nothing read yet, 1 a dialogue line, 2 the answer to
// "Another polygon?", 3 the line that ends the program.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_stage() {
  return static_cast<std::int32_t>(app::CurrentRun().stage);
}

// The area lines written so far in this run.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_polygons_reported() {
  return app::CurrentRun().polygons_reported;
}

// The vertices held: while the dialogue runs, those entered so far; after an area line, the
// polygon it reported.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_vertex_count() {
  const geometry::Polygon* polygon = HeldPolygon();
  return polygon == nullptr ? 0 : polygon->VertexCount();
}

// Vertex `index`, counted from 0; others give 0.
TEGRIX_PAGE_EXPORT double tegrix_vertex_x(std::int32_t index) {
  return IsVertex(index) ? HeldPolygon()->Vertex(index).x : 0.0;
}

TEGRIX_PAGE_EXPORT double tegrix_vertex_y(std::int32_t index) {
  return IsVertex(index) ? HeldPolygon()->Vertex(index).y : 0.0;
}

// 1 when vertex `index` came from a leg (a distance and an azimuth), else 0.
TEGRIX_PAGE_EXPORT std::int32_t tegrix_vertex_from_leg(std::int32_t index) {
  return IsVertex(index) && HeldPolygon()->FromLeg(index) ? 1 : 0;
}

// `value` with 3 decimals as an echo line writes it, without its field's blanks, as a
// NUL-terminated text that stays until the next call.
TEGRIX_PAGE_EXPORT const char* tegrix_coordinate_text(double value) {
  static char text[console::kLongestRealText + 1];
  char formatted[console::kLongestRealText];
  std::int32_t length = console::FormatReal(value, 10, 3, formatted);
  std::memcpy(text, formatted, static_cast<std::size_t>(length));
  text[length] = '\0';
  return text;
}
