// Reading a whole polygon from a coordinate file (".XY": x y per line) or a traverse file
// (".DA": distance azimuth per line, starting from the origin).
#pragma once

#include <string_view>

#include "geometry/polygon.h"

namespace capture {

// Fills `polygon` from the named file. True when it holds at least 3 vertices; false after
// writing the line that says what is wrong.
bool ReadPolygonFile(std::string_view name, geometry::Polygon& polygon);

// The same without the line "Input from file" first: only a refusal writes its line.
bool ReadPolygonFileQuietly(std::string_view name, geometry::Polygon& polygon);

}  // namespace capture
