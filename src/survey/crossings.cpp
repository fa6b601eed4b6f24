#include "survey/crossings.h"

#include "survey/orientation.h"

namespace survey {
namespace {

using polygon::Point;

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

double Low(double a, double b) {
  return a < b ? a : b;
}

double High(double a, double b) {
  return a < b ? b : a;
}

// Segments whose bounding boxes are apart have no point in common. Comparisons alone decide
// it, and they spare most pairs of a larger polygon the orientation tests.
bool BoxesApart(Segment p, Segment q) {
  return High(p.from.x, p.to.x) < Low(q.from.x, q.to.x) ||
         High(q.from.x, q.to.x) < Low(p.from.x, p.to.x) ||
         High(p.from.y, p.to.y) < Low(q.from.y, q.to.y) ||
         High(q.from.y, q.to.y) < Low(p.from.y, p.to.y);
}

// Whether two segments have a point in common: each one's ends lie on opposite sides of the
// other's line (or on it), or, where an end lies on the other's line, it lies within the
// other. Every decision is an exact sign or a comparison of coordinates.
bool Meet(Segment p, Segment q) {
  if (BoxesApart(p, q)) return false;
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

}  // namespace

std::int32_t FindCrossings(const Point* vertices, std::int32_t count, EdgePair* pairs,
                           std::int32_t capacity) {
  std::int32_t found = 0;
  // The first and last edges with a length are consecutive across the end of the list.
  std::int32_t first_with_length = -1, last_with_length = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!HasLength(EdgeOf(vertices, count, i))) continue;
    if (first_with_length < 0) first_with_length = i;
    last_with_length = i;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    Segment p = EdgeOf(vertices, count, i);
    if (!HasLength(p)) continue;
    std::int32_t next = NextWithLength(vertices, count, i);
    for (std::int32_t j = i + 1; j < count; ++j) {
      Segment q = EdgeOf(vertices, count, j);
      if (!HasLength(q)) continue;
      bool after = j == next;                                         // p ends where q starts
      bool before = i == first_with_length && j == last_with_length;  // q ends where p starts
      bool reported;
      if (after && before) {  // two edges there and back: they cover each other
        reported = true;
      } else if (after) {
        reported = FoldBack(p.from, p.to, q.to);
      } else if (before) {
        reported = FoldBack(q.from, q.to, p.to);
      } else {
        reported = Meet(p, q);
      }
      if (!reported) continue;
      if (found < capacity) pairs[found] = {i, j};
      ++found;
    }
  }
  return found;
}

}  // namespace survey
