/*
 * Keeps the handler that SetUpArithmetic registers and passes each raised fault to it; on the x87
 * build the set-up also turns on the unit's traps.
 */
#include "extended/fault.h"

#if !TEGRIX_SOFT_EXTENDED
#include "extended/x87_environment.h"
#endif

namespace extended {
namespace {

FaultHandler InstalledFaultHandler = nullptr;

}  // namespace

void SetUpArithmetic(FaultHandler handler) {
  InstalledFaultHandler = handler;
#if !TEGRIX_SOFT_EXTENDED
  // The handler is stored first, so any trap after this point already finds it in RaiseFault.
  LoadTrappingEnvironment();
#endif
}

void RaiseFault(Fault fault) {
  if (InstalledFaultHandler != nullptr) InstalledFaultHandler(fault);
}

}  // namespace extended
