// Whether an extended value survives the store into a double, for figures that say "beyond
// the double range" instead of stopping the program.
#pragma once

#include "extended/extended.h"

namespace extended {

// Halfway between the largest double and 2^1024: from here on (a tie rounds to the even
// 2^1024) the store overflows. (2^54 - 1) x 2^970.
inline constexpr Extended kDoubleOverflowEdge = FromParts(0xFFFFFFFFFFFFFC00, 960);

inline bool FitsDouble(Extended value) {
  return value < kDoubleOverflowEdge && -value < kDoubleOverflowEdge;
}

}  // namespace extended
