#include "geometry/traverse.h"

#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "geometry/stop_sites.h"

namespace geometry {
namespace {

// pi/180 rounded to 64 bits: 0.017453292519943295769...
constexpr extended::Extended kRadiansPerDegree = extended::FromParts(0x8EFA351294E9C8AE, -69);

// The next vertex before its coordinates are stored. With finite inputs nothing here can
// fault; only the stores can, when a coordinate lies beyond the double range.
struct UnstoredPoint {
  extended::Extended x;
  extended::Extended y;
};

UnstoredPoint StepBeforeStore(double distance, double azimuth, Point previous) {
  console::SetArithmeticSite(sites::kTraverseStep);
  double radians = extended::StoreDouble(azimuth * kRadiansPerDegree);
  extended::SineCosine turn = extended::SineAndCosine(radians);
  extended::Extended length = distance;  // widened once (exactly) for both products
  return {previous.x + length * turn.sine, previous.y + length * turn.cosine};
}

}  // namespace

Point TraverseStep(double distance, double azimuth, Point previous) {
  UnstoredPoint next = StepBeforeStore(distance, azimuth, previous);
  return Point{extended::StoreDouble(next.x), extended::StoreDouble(next.y)};
}

bool TraverseStepFits(double distance, double azimuth, Point previous) {
  UnstoredPoint next = StepBeforeStore(distance, azimuth, previous);
  return extended::FitsDouble(next.x) && extended::FitsDouble(next.y);
}

}  // namespace geometry
