// The x87 and SSE units' traps on Win32 reach the program through the system's last-chance
// exception filter.
#include <windows.h>

#include "extended/x87_environment.h"
#include "platform/platform.h"

namespace platform {
namespace {

bool FaultOf(const EXCEPTION_POINTERS& pointers, extended::Fault& fault) {
  switch (pointers.ExceptionRecord->ExceptionCode) {
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_STACK_CHECK:
      fault = extended::Fault::kInvalidOperation;
      return true;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      fault = extended::Fault::kDivisionByZero;
      return true;
    case EXCEPTION_FLT_OVERFLOW:
      fault = extended::Fault::kOverflow;
      return true;
    case STATUS_FLOAT_MULTIPLE_FAULTS:
    case STATUS_FLOAT_MULTIPLE_TRAPS: {
      const CONTEXT& context = *pointers.ContextRecord;
      return extended::FaultFromSavedState(context.MxCsr, context.FltSave.StatusWord,
                                           context.FltSave.ControlWord, fault);
    }
    default:
      return false;
  }
}

// The system calls this filter for a fault no frame handled, and only when no debugger takes
// it: under a debugger the fault goes to the debugger instead, and a process whose debugger
// passes it back ends without a report. Other exceptions keep the system's own treatment.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
  extended::Fault fault;
  if (!FaultOf(*pointers, fault)) return EXCEPTION_CONTINUE_SEARCH;
  // The fault is still pending in the x87 unit; the stop writes its report with ordinary
  // code, which must meet neither it nor a fault of its own.
  extended::LoadMaskedEnvironment();
  extended::RaiseFault(fault);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void DeliverArithmeticFaults() {
  SetUnhandledExceptionFilter(OnUnhandledException);
}

}  // namespace platform
