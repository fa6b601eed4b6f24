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

using polygon::VertexCount;
using polygon::Vertices;

namespace {

constexpr extended::Extended kHalf = extended::FromParts(1ull << 63, -64);

}  // namespace

void NormalisePolygon() {
  console::SetArithmeticSite(sites::kNormalisation);
  double min_x = Vertices[1].x;
  double min_y = Vertices[1].y;
  for (std::int32_t i = 1; i <= VertexCount; ++i) {
    if (Vertices[i].x < min_x) min_x = Vertices[i].x;
    if (Vertices[i].y < min_y) min_y = Vertices[i].y;
  }
  for (std::int32_t i = 1; i <= VertexCount; ++i) {
    Vertices[i].x = extended::StoreDouble(extended::Extended(Vertices[i].x) - min_x);
    Vertices[i].y = extended::StoreDouble(extended::Extended(Vertices[i].y) - min_y);
  }
}

double TrapezoidSum() {
  console::SetArithmeticSite(sites::kAreaSum);
  Vertices[0] = Vertices[VertexCount];
  double sum = 0.0;
  for (std::int32_t i = 1; i <= VertexCount; ++i) {
    const polygon::Point& from = Vertices[i - 1];
    const polygon::Point& to = Vertices[i];
    extended::Extended term =
        ((extended::Extended(from.y) + to.y) * kHalf) * (extended::Extended(to.x) - from.x);
    sum = extended::StoreDouble(sum + term);
  }
  return sum;
}

void ReportArea() {
  double sum = TrapezoidSum();
  double area = std::fabs(sum);  // also clears the sign of a negative zero
  console::WriteText("                                  Done. N: ");
  console::WriteInteger(VertexCount, 0);
  console::WriteText("   Area: ");
  console::WriteReal(area, 6, 3);
  console::EndLine();
  console::CheckIo(sites::kAreaReport);
  console::EndLine();
  console::CheckIo(sites::kAreaReport);
}

}  // namespace area
