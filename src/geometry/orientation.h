// Which side of the line through a and b the point c lies on, decided exactly for any finite
// doubles: no tolerance, no overflow near the ends of the double range, no denormal lost.
#pragma once

#include "geometry/polygon.h"

namespace geometry {

// The sign of the determinant (b - a) × (c - a): +1 when a, b, c turn counter-clockwise (x to
// the right, y up), -1 when clockwise, 0 when they lie on one line (or points coincide).
int Orientation(Point a, Point b, Point c);

}  // namespace geometry
