// Floating-point faults in a WebAssembly program. Its double arithmetic cannot trap and its
// extended arithmetic is done in software, which reports each fault here; so setting up is
// only remembering where to deliver them.
#include "platform/platform.h"

namespace platform {
namespace {

FaultHandler InstalledFaultHandler = nullptr;

}  // namespace

void SetUpFloatingPoint(FaultHandler handler) {
  InstalledFaultHandler = handler;
}

void RaiseFloatingPointFault(FloatingPointFault fault) {
  if (InstalledFaultHandler != nullptr) InstalledFaultHandler(fault);
}

}  // namespace platform
