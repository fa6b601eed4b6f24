/*
 * Appends vertices to fixed arrays and records with each one whether a leg produced it; every add
 * goes through Add, which refuses once kMaxVertices are held.
 */
#include "geometry/polygon.h"

#include "geometry/traverse.h"

namespace geometry {

bool Polygon::Add(Point point, bool from_leg) {
  if (IsFull()) return false;
  vertices_[count_] = point;
  from_leg_[count_] = from_leg;
  ++count_;
  return true;
}

bool Polygon::AddPoint(Point point) {
  return Add(point, false);
}

bool Polygon::AddLeg(double distance, double azimuth) {
  // Fullness is checked first, so a full polygon never computes the step.
  return !IsFull() && Add(TraverseStep(distance, azimuth, LastVertex()), true);
}

bool Polygon::AddLegEnd(Point end) {
  return Add(end, true);
}

bool Polygon::IsTraverse() const {
  for (std::int32_t i = 1; i < count_; ++i) {
    if (!from_leg_[i]) return false;
  }
  return count_ >= 2;
}

}  // namespace geometry
