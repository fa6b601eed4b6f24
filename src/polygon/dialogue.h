// The interactive dialogue that fills the vertex store one typed line at a time.
#pragma once

namespace polygon {

// Runs the dialogue for one polygon. True when the polygon was closed (with C, or by reaching
// 255 accepted lines), with VertexCount the number of vertices; false when the user gave it
// up with Q or standard input came to its end.
bool EnterPolygon();

}  // namespace polygon
