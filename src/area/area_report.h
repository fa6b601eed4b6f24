// The area line of the dialogue and the file mode: the vertex count and the area.
#pragma once

#include "geometry/polygon.h"

namespace area {

// The area line up to its vertex count.
inline constexpr char kDoneLineStart[] = "                                  Done. N: ";

// Writes kDoneLineStart with the count and the absolute trapezoid sum, then an empty line.
void ReportArea(const geometry::Polygon& polygon);

}  // namespace area
