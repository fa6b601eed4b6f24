// The x87 unit's traps as a POSIX system reports them: SIGFPE, with the kind of fault in the
// signal's code. Shared by the POSIX platform and the memory platform that tests run on.
#pragma once

#include <signal.h>

#include "extended/fault.h"

namespace platform::posix {

// A SIGFPE with a code above 0 comes from the instruction that faulted. One with a code of 0
// or less was sent by a process (kill, sigqueue, raise): no arithmetic of ours failed, and the
// program may be anywhere, even in the middle of changing the output buffer. It ends the
// process as it would end any program, by the signal's default action, with nothing written:
// the default is restored and the signal raised again, to be delivered as this handler
// returns.
inline void OnFloatingPointSignal(int, siginfo_t* info, void*) {
  if (info->si_code <= 0) {
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGFPE, &default_action, nullptr);
    raise(SIGFPE);
    return;
  }
  extended::Fault fault = extended::Fault::kInvalidOperation;
  switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      fault = extended::Fault::kDivisionByZero;
      break;
    case FPE_FLTOVF:
      fault = extended::Fault::kOverflow;
      break;
    default:
      break;
  }
  extended::RaiseFault(fault);
}

// SIGFPE stays blocked while the handler runs. A fault's handler never returns: it writes the
// stop report and ends the process, and it does no arithmetic that can fault, so nothing can
// re-enter it; a SIGFPE sent meanwhile waits and dies with the process. A harness that jumps
// out of the handler restores its signal mask (siglongjmp with a saved mask).
inline void CatchFloatingPointSignal() {
  struct sigaction action = {};
  action.sa_sigaction = OnFloatingPointSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

}  // namespace platform::posix
