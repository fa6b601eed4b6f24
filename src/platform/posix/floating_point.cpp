// The x87 and SSE environment on a POSIX system, with faults delivered as SIGFPE. When the
// extended arithmetic is done in software nothing of the hardware's is needed: the faults come
// from the software, and the double arithmetic left to the hardware cannot raise them.
#include <fenv.h>
#include <signal.h>

#include "platform/platform.h"

namespace platform {
namespace {

FaultHandler InstalledFaultHandler = nullptr;

#if !TEGRIX_SOFT_EXTENDED
// A SIGFPE with a code above 0 comes from the instruction that faulted. One with a code of 0
// or less was sent by a process (kill, sigqueue, raise): no arithmetic of ours failed, and the
// program may be anywhere, even in the middle of changing the output buffer. It ends the
// process as it would end any program, by the signal's default action, with nothing written:
// the default is restored and the signal raised again, to be delivered as this handler
// returns.
void OnFloatingPointSignal(int, siginfo_t* info, void*) {
  if (info->si_code <= 0) {
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGFPE, &default_action, nullptr);
    raise(SIGFPE);
    return;
  }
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
#endif

}  // namespace

void SetUpFloatingPoint(FaultHandler handler) {
  InstalledFaultHandler = handler;
#if !TEGRIX_SOFT_EXTENDED
  // SIGFPE stays blocked while the handler runs. A fault's handler never returns: it writes
  // the stop report and ends the process, and it does no arithmetic that can fault, so nothing
  // can re-enter it; a SIGFPE sent meanwhile waits and dies with the process. A harness that
  // jumps out of the handler restores its signal mask (siglongjmp with a saved mask).
  struct sigaction action = {};
  action.sa_sigaction = OnFloatingPointSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);

  SetExtendedPrecision();
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#endif
}

void RaiseFloatingPointFault(FloatingPointFault fault) {
  if (InstalledFaultHandler != nullptr) InstalledFaultHandler(fault);
}

}  // namespace platform
