#include "geometry/crossings.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "geometry/orientation.h"

namespace geometry {
namespace {

struct Segment {
  Point from, to;
};

Segment EdgeOf(const Point* vertices, std::int32_t count, std::int32_t i) {
  return {vertices[i], vertices[(i + 1) % count]};
}

bool HasLength(Segment s) {
  return s.from.x != s.to.x || s.from.y != s.to.y;
}

bool Between(double value, double a, double b) {
  return a <= b ? a <= value && value <= b : b <= value && value <= a;
}

// For a point on the line of s: whether it lies within s.
bool Within(Segment s, Point p) {
  return Between(p.x, s.from.x, s.to.x) && Between(p.y, s.from.y, s.to.y);
}

// An edge's extent along each axis.
struct Box {
  double x_low, x_high, y_low, y_high;
};

Box BoxOf(Segment s) {
  return {s.from.x < s.to.x ? s.from.x : s.to.x, s.from.x < s.to.x ? s.to.x : s.from.x,
          s.from.y < s.to.y ? s.from.y : s.to.y, s.from.y < s.to.y ? s.to.y : s.from.y};
}

// Segments whose bounding boxes are apart have no point in common. Comparisons alone decide
// it, and they spare most pairs of a larger polygon the orientation tests.
bool BoxesApart(const Box& p, const Box& q) {
  return p.x_high < q.x_low || q.x_high < p.x_low || p.y_high < q.y_low || q.y_high < p.y_low;
}

// Whether two segments have a point in common: each one's ends lie on opposite sides of the
// other's line (or on it), or, where an end lies on the other's line, it lies within the
// other. Every decision is an exact sign or a comparison of coordinates.
bool Meet(Segment p, Segment q) {
  int p_from = Orientation(q.from, q.to, p.from);
  int p_to = Orientation(q.from, q.to, p.to);
  int q_from = Orientation(p.from, p.to, q.from);
  int q_to = Orientation(p.from, p.to, q.to);
  if (p_from * p_to < 0 && q_from * q_to < 0) return true;
  return (p_from == 0 && Within(q, p.from)) || (p_to == 0 && Within(q, p.to)) ||
         (q_from == 0 && Within(p, q.from)) || (q_to == 0 && Within(p, q.to));
}

// The sign of a - b, by comparison: the difference itself could overflow.
int SignOfDifference(double a, double b) {
  return (a > b) - (a < b);
}

// Edges a→shared and shared→b meet at shared; beyond it they share points only when they lie
// on one line and leave shared in the same direction.
bool FoldBack(Point a, Point shared, Point b) {
  return Orientation(a, shared, b) == 0 &&
         SignOfDifference(a.x, shared.x) == SignOfDifference(b.x, shared.x) &&
         SignOfDifference(a.y, shared.y) == SignOfDifference(b.y, shared.y);
}

// The next edge after i, cyclically, that has a length.
std::int32_t NextWithLength(const Point* vertices, std::int32_t count, std::int32_t i) {
  for (std::int32_t k = 1; k < count; ++k) {
    std::int32_t j = (i + k) % count;
    if (HasLength(EdgeOf(vertices, count, j))) return j;
  }
  return i;
}

// Whether edge p and a later edge q are reported, given whether q follows p (after) and
// whether p follows q across the end of the list (before).
bool Reported(const Segment& p, const Segment& q, bool after, bool before) {
  if (after && before) return true;  // two edges there and back: they cover each other
  if (after) return FoldBack(p.from, p.to, q.to);
  if (before) return FoldBack(q.from, q.to, p.to);
  return Meet(p, q);
}

// The pairs of edges whose boxes meet, as bits: pair (i, j), i < j, is bit j of row i. Every pair
// the rules report has its boxes meet (edges with a point in common, or consecutive ones), so only
// these need the exact tests. They are found by sweeping the edges in order of their left ends:
// an edge's box can meet only those of the edges that start, left to right, before it ends.
struct Candidates {
  static constexpr std::int32_t kWords = (Polygon::kMaxVertices + 63) / 64;
  std::uint64_t rows[Polygon::kMaxVertices][kWords];

  void Mark(std::int32_t i, std::int32_t j) {
    if (i > j) std::swap(i, j);
    rows[i][j / 64] |= std::uint64_t{1} << (j % 64);
  }
};

void FindCandidates(const Segment* edges, std::int32_t count, Candidates& candidates) {
  Box boxes[Polygon::kMaxVertices];
  std::int32_t order[Polygon::kMaxVertices];
  std::int32_t with_length = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    std::fill(std::begin(candidates.rows[i]), std::end(candidates.rows[i]), 0);
    boxes[i] = BoxOf(edges[i]);
    if (HasLength(edges[i])) order[with_length++] = i;
  }
  std::sort(order, order + with_length,
            [&boxes](std::int32_t a, std::int32_t b) { return boxes[a].x_low < boxes[b].x_low; });
  for (std::int32_t k = 0; k < with_length; ++k) {
    const Box& p = boxes[order[k]];
    for (std::int32_t m = k + 1; m < with_length && boxes[order[m]].x_low <= p.x_high; ++m) {
      if (!BoxesApart(p, boxes[order[m]])) candidates.Mark(order[k], order[m]);
    }
  }
}

}  // namespace

std::int32_t FindCrossings(const Point* vertices, std::int32_t count, EdgePair* pairs,
                           std::int32_t capacity) {
  Segment edges[Polygon::kMaxVertices];
  for (std::int32_t i = 0; i < count; ++i) edges[i] = EdgeOf(vertices, count, i);
  Candidates candidates;
  FindCandidates(edges, count, candidates);
  std::int32_t found = 0;
  // The first and last edges with a length are consecutive across the end of the list.
  std::int32_t first_with_length = -1, last_with_length = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!HasLength(edges[i])) continue;
    if (first_with_length < 0) first_with_length = i;
    last_with_length = i;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const Segment& p = edges[i];
    if (!HasLength(p)) continue;
    std::int32_t next = NextWithLength(vertices, count, i);
    for (std::int32_t word = 0; word < Candidates::kWords; ++word) {
      // The marked j of this row, in increasing order: each above i.
      for (std::uint64_t bits = candidates.rows[i][word]; bits != 0; bits &= bits - 1) {
        std::int32_t j = word * 64 + std::countr_zero(bits);
        // Whether p ends where edge j starts, and whether edge j ends where p starts.
        bool after = j == next;
        bool before = i == first_with_length && j == last_with_length;
        if (!Reported(p, edges[j], after, before)) continue;
        if (found < capacity) pairs[found] = {i, j};
        ++found;
      }
    }
  }
  return found;
}

}  // namespace geometry
