// A plane polygon built one vertex at a time, from coordinates or from legs (a distance and an
// azimuth from the vertex before). Vertices are counted from 0; whoever shows them to people
// numbers them as people read them.
#pragma once

#include <cstdint>

namespace geometry {

struct Point {
  double x;
  double y;
};

class Polygon {
 public:
  // The most vertices a polygon holds.
  static constexpr std::int32_t kMaxVertices = 256;

  void Clear() { count_ = 0; }

  // Each adds one vertex; false, with nothing added, when the polygon is full.
  bool AddPoint(Point point);
  // The leg starts at the last vertex, which must exist. A vertex beyond the double range
  // stops the program as any overflowing store does (TraverseStep).
  bool AddLeg(double distance, double azimuth);
  // A vertex that a leg reached, given by the coordinates computed then (a polygon kept and
  // handed back).
  bool AddLegEnd(Point end);

  // Drops the last vertex, if there is one.
  void RemoveLast() {
    if (count_ > 0) --count_;
  }

  std::int32_t VertexCount() const { return count_; }
  bool IsFull() const { return count_ == kMaxVertices; }
  const Point& Vertex(std::int32_t i) const { return vertices_[i]; }
  const Point& LastVertex() const { return vertices_[count_ - 1]; }
  // Whether vertex i came from a leg rather than from coordinates.
  bool FromLeg(std::int32_t i) const { return from_leg_[i]; }
  // The vertices in order, for code that walks them as an array.
  const Point* Vertices() const { return vertices_; }

  // A traverse: at least two vertices, and every one after the first came from a leg.
  bool IsTraverse() const;

 private:
  bool Add(Point point, bool from_leg);

  Point vertices_[kMaxVertices] = {};
  bool from_leg_[kMaxVertices] = {};
  std::int32_t count_ = 0;
};

}  // namespace geometry
