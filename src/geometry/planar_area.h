// The area of a plane polygon by the trapezoid sum, with the vertices moved next to the origin
// first so that the products stay small for map-grid coordinates. The polygon itself is never
// changed.
#pragma once

#include "geometry/polygon.h"

namespace geometry {

// Both calculations store into doubles; a result beyond the double range stops the program,
// unless the caller hands `overflow`: then it is set, the work ends there and the result is
// not to be used.

// The polygon less its smallest x and its smallest y (found independently), each coordinate
// rounded once to a double.
Polygon NormalisePolygon(const Polygon& polygon, bool* overflow = nullptr);

// The trapezoids under the edges of the normalised polygon, summed in order with the closing
// edge (from the last vertex to the first) first; positive for clockwise travel.
double TrapezoidSum(const Polygon& polygon, bool* overflow = nullptr);

}  // namespace geometry
