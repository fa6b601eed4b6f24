// Sine and cosine on the software extended format, giving what the x87 instructions give to
// within one unit in the last place: the argument is reduced against the same 66-bit value of
// pi, and the sine or cosine of the reduced argument is rounded to nearest, ties to even.
#pragma once

#include "extended/soft_extended_format.h"

namespace extended {

struct TrigResult {
  SoftExtended value;
  bool invalid;  // the argument was an infinity or a NaN (or an unsupported encoding)
};

// An argument of magnitude 2^63 or more is beyond the hardware's range and yields +0.
TrigResult SoftSine(SoftExtended radians);
TrigResult SoftCosine(SoftExtended radians);

}  // namespace extended
