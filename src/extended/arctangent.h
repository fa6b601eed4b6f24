// The arctangent of our own, in the extended type and with integers only, so that every build
// gives the same bits: within one unit in the last place of the 64-bit significand (the
// derivation is beside the code). An infinite or NaN argument is an invalid operation and
// faults as the sine of one does.
#pragma once

#include "extended/extended.h"

namespace extended {

// The angle of the point (x, y) from the +x axis, counter-clockwise, in radians, in [-pi, pi]
// with the sign of y, zeros included: y = ±0 gives ±0 for x > 0 or x = +0, and ±pi for x < 0
// or x = -0.
Extended ArcTangent2(Extended y, Extended x);

// The direction of the step (dx, dy) clockwise from +y, in degrees, 0 <= a < 360; 0 for a
// step of no length. A direction a hair west of north whose degrees round to 360 is 0.
Extended AzimuthDegrees(Extended dx, Extended dy);

}  // namespace extended
