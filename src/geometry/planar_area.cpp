/*
 * Moves a copy of the polygon so that its smallest x and smallest y become 0, then sums the
 * trapezoid under each edge in extended precision, rounding the running total to a double after
 * every edge. Every store goes through Store, so with an overflow flag either pass stops at the
 * first value beyond the double range.
 */
#include "geometry/planar_area.h"

#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "geometry/stop_sites.h"

namespace geometry {
namespace {

constexpr extended::Extended kHalf = extended::FromParts(1ull << 63, -64);

// The store into a double, or, when the caller asked to hear of it, the overflow flagged.
double Store(extended::Extended value, bool* overflow) {
  // Without a flag the store is made anyway, and a value beyond the double range stops the program
  // there.
  if (overflow != nullptr && !extended::FitsDouble(value)) {
    *overflow = true;
    return 0.0;
  }
  return extended::StoreDouble(value);
}

// The sum over vertices already next to the origin.
double SumOfTrapezoids(const Polygon& polygon, bool* overflow) {
  console::SetArithmeticSite(sites::kAreaSum);
  const std::int32_t count = polygon.VertexCount();
  double sum = 0.0;
  for (std::int32_t i = 0; i < count; ++i) {
    const Point& from = polygon.Vertex(i == 0 ? count - 1 : i - 1);
    const Point& to = polygon.Vertex(i);
    // Example: the clockwise unit square (0,0),(0,1),(1,1),(1,0) gives 0, 0, 1 and 0 for its four
    // edges, a sum of 1.
    extended::Extended term =
        ((extended::Extended(from.y) + to.y) * kHalf) * (extended::Extended(to.x) - from.x);
    sum = Store(sum + term, overflow);
    if (overflow != nullptr && *overflow) return 0.0;
  }
  return sum;
}

}  // namespace

Polygon NormalisePolygon(const Polygon& polygon, bool* overflow) {
  console::SetArithmeticSite(sites::kNormalisation);
  const std::int32_t count = polygon.VertexCount();
  Polygon normalised;
  // An empty polygon yields an empty one, and its trapezoid sum is then 0.
  if (count == 0) return normalised;
  double min_x = polygon.Vertex(0).x;
  double min_y = polygon.Vertex(0).y;
  for (std::int32_t i = 0; i < count; ++i) {
    if (polygon.Vertex(i).x < min_x) min_x = polygon.Vertex(i).x;
    if (polygon.Vertex(i).y < min_y) min_y = polygon.Vertex(i).y;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const Point& p = polygon.Vertex(i);
    double x = Store(extended::Extended(p.x) - min_x, overflow);
    double y = Store(extended::Extended(p.y) - min_y, overflow);
    if (overflow != nullptr && *overflow) return normalised;
    normalised.AddPoint(Point{x, y});
  }
  return normalised;
}

double TrapezoidSum(const Polygon& polygon, bool* overflow) {
  Polygon normalised = NormalisePolygon(polygon, overflow);
  if (overflow != nullptr && *overflow) return 0.0;
  return SumOfTrapezoids(normalised, overflow);
}

}  // namespace geometry
