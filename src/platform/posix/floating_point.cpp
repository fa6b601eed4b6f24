// The x87 and SSE environment on a POSIX system, with faults delivered as SIGFPE.
#include <fenv.h>
#include <signal.h>

#include "platform/platform.h"

namespace platform {
namespace {

FaultHandler InstalledFaultHandler = nullptr;

void OnFloatingPointSignal(int, siginfo_t* info, void*) {
  FloatingPointFault fault = FloatingPointFault::kInvalidOperation;
  switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      fault = FloatingPointFault::kDivisionByZero;
      break;
    case FPE_FLTOVF:
      fault = FloatingPointFault::kOverflow;
      break;
    default:
      break;
  }
  InstalledFaultHandler(fault);
}

// Precision control 64-bit significand (bits 8-9 = 11), round to nearest (bits 10-11 = 00).
void SetExtendedPrecision() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0x0F00) | 0x0300);
  asm volatile("fldcw %0" : : "m"(control));
}

}  // namespace

void SetUpFloatingPoint(FaultHandler handler) {
  InstalledFaultHandler = handler;
  struct sigaction action = {};
  action.sa_sigaction = OnFloatingPointSignal;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);

  SetExtendedPrecision();
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

}  // namespace platform
