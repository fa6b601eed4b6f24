// The interactive dialogue that builds a polygon one typed line at a time.
#pragma once

#include "geometry/polygon.h"

namespace capture {

// Runs the dialogue for one polygon, which it clears first. True when the polygon was closed
// (with C, or by reaching 255 accepted lines); false when the user gave it up with Q or
// standard input came to its end.
bool EnterPolygon(geometry::Polygon& polygon);

}  // namespace capture
