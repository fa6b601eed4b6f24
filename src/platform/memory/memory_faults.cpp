// Tests and fuzzing run the memory platform on a POSIX system, where the x87 unit's traps
// arrive as SIGFPE; the death tests of the stops rely on the real delivery.
#include "platform/platform.h"
#include "platform/posix/fault_signal.h"

namespace platform {

void DeliverArithmeticFaults() {
  if (extended::kFaultsFromHardware) posix::CatchFloatingPointSignal();
}

}  // namespace platform
