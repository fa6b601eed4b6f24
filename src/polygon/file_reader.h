// Reading a whole polygon from a coordinate file (".XY": x y per line) or a traverse file
// (".DA": distance azimuth per line, starting from the origin).
#pragma once

#include <string_view>

namespace polygon {

// Fills the vertex store from the named file. True with VertexCount the number of vertices
// (at least 3); false after writing the line that says what is wrong.
bool ReadPolygonFile(std::string_view name);

}  // namespace polygon
