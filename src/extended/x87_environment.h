// The x87 unit's and the SSE unit's control settings, for the platform code that delivers
// their traps. Only for builds whose extended type is the x87's.
#pragma once

#include "extended/fault.h"

namespace extended {

// Starts the arithmetic afresh (no pending exception, an empty register stack) with the
// program's settings: in the x87 unit a 64-bit significand, round to nearest, and invalid
// operation, zero divide and overflow trapping; the same three trapping in the SSE unit, which
// the compiler uses for double arithmetic.
void LoadTrappingEnvironment();

// The same with every exception masked: for a fault report that must meet neither the
// pending fault nor one of its own.
void LoadMaskedEnvironment();

// The fault behind a report that stands for several exceptions at once, from the SSE control
// and status register and the x87 status and control words saved with it: the unmasked flags
// that are raised tell which, SSE first since that is where such reports come from. False when
// none is raised.
bool FaultFromSavedState(unsigned sse_control_status, unsigned x87_status, unsigned x87_control,
                         Fault& fault);

}  // namespace extended
