// The hardware's long double holding the same bits as an extended value, for tests on x86
// machines that check the program's extended values with the hardware's own arithmetic,
// whether the program computes them on the x87 unit or in software.
#pragma once

#include "extended/extended.h"
#include "extended/hardware_extended.h"

namespace x87_reference {

using extended::Extended;

inline long double AsLongDouble(Extended value) {
#if TEGRIX_SOFT_EXTENDED
  return ToHardware(value.Bits());
#else
  return value;
#endif
}

inline Extended FromLongDouble(long double value) {
#if TEGRIX_SOFT_EXTENDED
  return Extended(FromHardware(value));
#else
  return value;
#endif
}

}  // namespace x87_reference
