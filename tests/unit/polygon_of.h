// A polygon built from its coordinates, for the tests of what works on one.
#pragma once

#include <span>

#include "geometry/polygon.h"

// With `traverse`, every vertex after the first counts as reached by a leg.
inline geometry::Polygon PolygonOf(std::span<const geometry::Point> points, bool traverse = false) {
  geometry::Polygon built;
  for (const geometry::Point& point : points) {
    if (traverse && built.VertexCount() > 0) {
      built.AddLegEnd(point);
    } else {
      built.AddPoint(point);
    }
  }
  return built;
}
