// Turning a traverse leg (distance and azimuth in degrees, clockwise from +y) into the next
// vertex, and the echo line that shows a vertex.
#pragma once

#include <cstdint>

#include "polygon/vertex_store.h"

namespace polygon {

// x = xp + d sin(r), y = yp + d cos(r) with r = a * pi/180 rounded to a double; each result
// is formed in extended precision and rounded once when stored.
Point TraverseStep(double distance, double azimuth, Point previous);

// One line: 32 blanks, the slot number in a field of 3, " X,Y: ", then x and y each with 3
// decimals in a field of 10.
void EchoVertex(const Polygon& polygon, std::int32_t slot);

}  // namespace polygon
