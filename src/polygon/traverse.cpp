/*
 * Converts a traverse leg into the next vertex and writes the echo line for a vertex. TraverseStep
 * names its arithmetic site before any arithmetic, so the conversion to radians and the sine and
 * cosine run under that site. EchoVertex writes all pieces of the line and then makes one CheckIo
 * under the echo's site.
 */
#include "polygon/traverse.h"

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "polygon/stop_sites.h"

namespace polygon {
namespace {

// pi/180 rounded to 64 bits: 0.017453292519943295769...
constexpr extended::Extended kRadiansPerDegree = extended::FromParts(0x8EFA351294E9C8AE, -69);

}  // namespace

Point TraverseStep(double distance, double azimuth, Point previous) {
  console::SetArithmeticSite(sites::kTraverseStep);
  // The product is rounded to a double before the sine and cosine, so both of them see the same
  // rounded angle.
  extended::Extended radians = extended::StoreDouble(azimuth * kRadiansPerDegree);
  extended::SineCosine turn = extended::SineAndCosine(radians);
  Point next;
  next.x = extended::StoreDouble(previous.x + distance * turn.sine);
  next.y = extended::StoreDouble(previous.y + distance * turn.cosine);
  return next;
}

void EchoVertex(const Polygon& polygon, std::int32_t slot) {
  console::WriteText("                                ");
  console::WriteInteger(slot, 3);
  console::WriteText(" X,Y: ");
  console::WriteReal(polygon.vertices[slot].x, 10, 3);
  console::WriteReal(polygon.vertices[slot].y, 10, 3);
  console::EndLine();
  console::CheckIo(sites::kVertexEcho);
}

}  // namespace polygon
