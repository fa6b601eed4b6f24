// The x87 and SSE environment on Win32, with faults delivered through the system's
// last-chance exception filter.
#include <windows.h>

#include "platform/platform.h"

namespace platform {
namespace {

// x87 control word: 64-bit significand (bits 8-9 = 11), round to nearest (bits 10-11 = 00),
// invalid operation, zero divide and overflow unmasked; denormal, underflow and precision
// masked (bits 1, 4 and 5), bit 6 set as the hardware keeps it.
constexpr unsigned short kControlWord = 0x0372;

// MXCSR for the double arithmetic the compiler does in SSE registers: the same three faults
// unmasked (bits 7, 9 and 10 clear), the other masks set, round to nearest, no flush to zero.
constexpr unsigned int kSseControl = 0x1900;

// The same settings with every exception masked, for the fault filter: the report it writes
// and the process end that follows can then meet no fault of their own.
constexpr unsigned short kMaskedControlWord = 0x037F;
constexpr unsigned int kMaskedSseControl = 0x1F80;

// Exception flags, at the same places in the x87 status word and in MXCSR.
constexpr unsigned int kInvalidFlag = 0x01;
constexpr unsigned int kZeroDivideFlag = 0x04;
constexpr unsigned int kOverflowFlag = 0x08;
constexpr unsigned int kAllFlags = 0x3F;

FaultHandler InstalledFaultHandler = nullptr;

// Starts the arithmetic afresh: no pending exception, an empty x87 register stack, and the
// given control settings.
void LoadEnvironment(unsigned short control, unsigned int sse) {
  asm volatile(
      "fninit\n\t"
      "fldcw %0\n\t"
      "ldmxcsr %1"
      :
      : "m"(control), "m"(sse));
}

bool FaultFromFlags(unsigned int raised, FloatingPointFault& fault) {
  if (raised & kInvalidFlag) {
    fault = FloatingPointFault::kInvalidOperation;
  } else if (raised & kZeroDivideFlag) {
    fault = FloatingPointFault::kDivisionByZero;
  } else if (raised & kOverflowFlag) {
    fault = FloatingPointFault::kOverflow;
  } else {
    return false;
  }
  return true;
}

// A report that stands for several SSE or x87 exceptions at once: the unmasked flags that are
// raised tell which, SSE first since that is where such reports come from.
bool FaultFromContext(const CONTEXT& context, FloatingPointFault& fault) {
  unsigned int sse = context.MxCsr;
  if (FaultFromFlags(sse & kAllFlags & ~(sse >> 7), fault)) return true;
  unsigned int status = context.FltSave.StatusWord;
  unsigned int control = context.FltSave.ControlWord;
  return FaultFromFlags(status & kAllFlags & ~control, fault);
}

bool FaultOf(const EXCEPTION_POINTERS& pointers, FloatingPointFault& fault) {
  switch (pointers.ExceptionRecord->ExceptionCode) {
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_STACK_CHECK:
      fault = FloatingPointFault::kInvalidOperation;
      return true;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      fault = FloatingPointFault::kDivisionByZero;
      return true;
    case EXCEPTION_FLT_OVERFLOW:
      fault = FloatingPointFault::kOverflow;
      return true;
    case STATUS_FLOAT_MULTIPLE_FAULTS:
    case STATUS_FLOAT_MULTIPLE_TRAPS:
      return FaultFromContext(*pointers.ContextRecord, fault);
    default:
      return false;
  }
}

// The system calls this filter for a fault no frame handled, and only when no debugger takes
// it: under a debugger the fault goes to the debugger instead, and a process whose debugger
// passes it back ends without a report. Other exceptions keep the system's own treatment.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
  FloatingPointFault fault;
  if (!FaultOf(*pointers, fault)) return EXCEPTION_CONTINUE_SEARCH;
  // The fault is still pending in the x87 unit; the stop writes its report with ordinary
  // code, which must meet neither it nor a fault of its own.
  LoadEnvironment(kMaskedControlWord, kMaskedSseControl);
  InstalledFaultHandler(fault);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void SetUpFloatingPoint(FaultHandler handler) {
  InstalledFaultHandler = handler;
  SetUnhandledExceptionFilter(OnUnhandledException);
  LoadEnvironment(kControlWord, kSseControl);
}

void RaiseFloatingPointFault(FloatingPointFault fault) {
  if (InstalledFaultHandler != nullptr) InstalledFaultHandler(fault);
}

}  // namespace platform
