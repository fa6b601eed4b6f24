// Turning a traverse leg (distance and azimuth in degrees, clockwise from +y) into the next
// vertex.
#pragma once

#include "geometry/polygon.h"

namespace geometry {

// x = xp + d sin(r), y = yp + d cos(r) with r = a * pi/180 rounded to a double; each result
// is formed in extended precision and rounded once when stored.
Point TraverseStep(double distance, double azimuth, Point previous);

// Whether TraverseStep from these finite values stores both coordinates without the overflow
// fault.
bool TraverseStepFits(double distance, double azimuth, Point previous);

}  // namespace geometry
