// Moving a captured polygon next to the origin, and reporting its vertex count and area.
#pragma once

#include "polygon/vertex_store.h"

namespace area {

// Both calculations store into doubles; a result beyond the double range stops the program,
// unless the caller hands `overflow`: then it is set, the work ends there and what is left
// is not to be used.

// Subtracts the smallest x and the smallest y (found independently) from every vertex, which
// keeps the products of the area sum small for map-grid coordinates.
void NormalisePolygon(polygon::Polygon& polygon, bool* overflow = nullptr);

// The area line up to its vertex count.
inline constexpr char kDoneLineStart[] = "                                  Done. N: ";

// Sums the trapezoids under the edges (the closing edge from the last vertex first) and writes
// kDoneLineStart with the count and the absolute area, then an empty line.
void ReportArea(const polygon::Polygon& polygon);

// The signed trapezoid sum alone, as ReportArea computes it; positive for clockwise travel.
double TrapezoidSum(const polygon::Polygon& polygon, bool* overflow = nullptr);

}  // namespace area
