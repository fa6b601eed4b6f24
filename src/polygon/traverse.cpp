#include "polygon/traverse.h"

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "console/runtime_stop.h"
#include "platform/extended_arithmetic.h"
#include "polygon/stop_sites.h"

namespace polygon {
namespace {

constexpr long double kRadiansPerDegree = 0.01745329251994329576923690768488612713L;

}  // namespace

Point TraverseStep(double distance, double azimuth, Point previous) {
  console::SetArithmeticSite(sites::kTraverseStep);
  long double radians = platform::StoreDouble(azimuth * kRadiansPerDegree);
  platform::SineAndCosine turn = platform::HardwareSineAndCosine(radians);
  Point next;
  next.x = platform::StoreDouble(previous.x + distance * turn.sine);
  next.y = platform::StoreDouble(previous.y + distance * turn.cosine);
  return next;
}

void EchoVertex(std::int32_t slot) {
  console::WriteText("                                ");
  console::WriteInteger(slot, 3);
  console::WriteText(" X,Y: ");
  console::WriteReal(Vertices[slot].x, 10, 3);
  console::WriteReal(Vertices[slot].y, 10, 3);
  console::EndLine();
  console::CheckIo(sites::kVertexEcho);
}

}  // namespace polygon
