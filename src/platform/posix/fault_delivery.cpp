// The x87 unit's traps reach the program as SIGFPE. The software arithmetic raises its faults
// itself, and the double arithmetic left to the hardware cannot trap: no handler then.
#include "platform/platform.h"
#include "platform/posix/fault_signal.h"

namespace platform {

void DeliverArithmeticFaults() {
  if (extended::kFaultsFromHardware) posix::CatchFloatingPointSignal();
}

}  // namespace platform
