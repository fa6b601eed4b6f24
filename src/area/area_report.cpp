/*
 * Writes the area line (the fixed start, the vertex count and the trapezoid sum's magnitude)
 * followed by a blank line.
 */
#include "area/area_report.h"

#include <cmath>

#include "area/stop_sites.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "geometry/planar_area.h"

namespace area {

void ReportArea(const geometry::Polygon& polygon) {
  double area = std::fabs(geometry::TrapezoidSum(polygon));  // also clears a negative zero's sign
  console::WriteText(kDoneLineStart);
  console::WriteInteger(polygon.VertexCount(), 0);
  console::WriteText("   Area: ");
  console::WriteReal(area, 6, 3);
  console::EndLine();
  // Each line end is checked on its own, so a failure stops at kAreaReport before the blank line
  // is tried.
  console::CheckIo(sites::kAreaReport);
  console::EndLine();
  console::CheckIo(sites::kAreaReport);
}

}  // namespace area
