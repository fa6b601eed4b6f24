// The interactive dialogue that fills the vertex store one typed line at a time.
#pragma once

#include "polygon/vertex_store.h"

namespace polygon {

// Runs the dialogue for one polygon, filling `polygon` from its first slot. True when the
// polygon was closed (with C, or by reaching 255 accepted lines); false when the user gave it
// up with Q or standard input came to its end.
bool EnterPolygon(Polygon& polygon);

}  // namespace polygon
