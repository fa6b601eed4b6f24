#include "area/area_report.h"

#include <cmath>

#include "area/stop_sites.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "polygon/vertex_store.h"

namespace area {

using polygon::Polygon;
using polygon::VertexCount;

namespace {

constexpr extended::Extended kHalf = extended::FromParts(1ull << 63, -64);

// The store into a double, or, when the caller asked to hear of it, the overflow flagged.
double Store(extended::Extended value, bool* overflow) {
  if (overflow != nullptr && !extended::FitsDouble(value)) {
    *overflow = true;
    return 0.0;
  }
  return extended::StoreDouble(value);
}

}  // namespace

void NormalisePolygon(Polygon& polygon, bool* overflow) {
  console::SetArithmeticSite(sites::kNormalisation);
  polygon::Point* vertices = polygon.vertices;
  const std::int32_t count = VertexCount(polygon);
  double min_x = vertices[1].x;
  double min_y = vertices[1].y;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (vertices[i].x < min_x) min_x = vertices[i].x;
    if (vertices[i].y < min_y) min_y = vertices[i].y;
  }
  for (std::int32_t i = 1; i <= count; ++i) {
    vertices[i].x = Store(extended::Extended(vertices[i].x) - min_x, overflow);
    vertices[i].y = Store(extended::Extended(vertices[i].y) - min_y, overflow);
    if (overflow != nullptr && *overflow) return;
  }
}

double TrapezoidSum(const Polygon& polygon, bool* overflow) {
  console::SetArithmeticSite(sites::kAreaSum);
  const std::int32_t count = VertexCount(polygon);
  double sum = 0.0;
  for (std::int32_t i = 1; i <= count; ++i) {
    // The closing edge, from the last vertex to the first, comes first.
    const polygon::Point& from = polygon.vertices[i == 1 ? count : i - 1];
    const polygon::Point& to = polygon.vertices[i];
    extended::Extended term =
        ((extended::Extended(from.y) + to.y) * kHalf) * (extended::Extended(to.x) - from.x);
    sum = Store(sum + term, overflow);
    if (overflow != nullptr && *overflow) return 0.0;
  }
  return sum;
}

void ReportArea(const Polygon& polygon) {
  double sum = TrapezoidSum(polygon);
  double area = std::fabs(sum);  // also clears the sign of a negative zero
  console::WriteText(kDoneLineStart);
  console::WriteInteger(VertexCount(polygon), 0);
  console::WriteText("   Area: ");
  console::WriteReal(area, 6, 3);
  console::EndLine();
  console::CheckIo(sites::kAreaReport);
  console::EndLine();
  console::CheckIo(sites::kAreaReport);
}

}  // namespace area
