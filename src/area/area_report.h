// Moving the captured polygon next to the origin, and reporting its vertex count and area.
#pragma once

namespace area {

// Subtracts the smallest x and the smallest y (found independently) from every vertex, which
// keeps the products of the area sum small for map-grid coordinates.
void NormalisePolygon();

// Sums the trapezoids under the edges (the closing edge through a copy of the last vertex in
// slot 0) and writes "Done. N: " with the count and the absolute area, then an empty line.
void ReportArea();

// The signed trapezoid sum alone, as ReportArea computes it; positive for clockwise travel.
double TrapezoidSum();

}  // namespace area
