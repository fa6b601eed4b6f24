// The square root in the extended type, rounded once to the 64-bit significand, to nearest
// with ties to even: the same bits on every build. The root of a negative value (other than
// -0) is an invalid operation and faults as the type's other invalid operations do.
#pragma once

#include "extended/extended.h"

namespace extended {

Extended SquareRoot(Extended value);

}  // namespace extended
