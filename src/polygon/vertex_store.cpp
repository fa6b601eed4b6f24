/*
 * Defines kHighestSlot + 1 zeroed points and a zero count at namespace scope.
 */
#include "polygon/vertex_store.h"

namespace polygon {

Point Vertices[kHighestSlot + 1] = {};
std::int32_t VertexCount = 0;

}  // namespace polygon
