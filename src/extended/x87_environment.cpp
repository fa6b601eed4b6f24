#include "extended/x87_environment.h"

namespace extended {
namespace {

// x87 control word: 64-bit significand (bits 8-9 = 11), round to nearest (bits 10-11 = 00),
// invalid operation, zero divide and overflow unmasked; denormal, underflow and precision
// masked (bits 1, 4 and 5), bit 6 set as the hardware keeps it.
constexpr unsigned short kControlWord = 0x0372;

// MXCSR: the same three faults unmasked (bits 7, 9 and 10 clear), the other masks set, round
// to nearest, no flush to zero.
constexpr unsigned int kSseControl = 0x1900;

// Every exception masked.
constexpr unsigned short kMaskedControlWord = 0x037F;
constexpr unsigned int kMaskedSseControl = 0x1F80;

// Exception flags, at the same places in the x87 status word and in MXCSR; an MXCSR mask bit
// sits 7 places above its flag.
constexpr unsigned int kInvalidFlag = 0x01;
constexpr unsigned int kZeroDivideFlag = 0x04;
constexpr unsigned int kOverflowFlag = 0x08;
constexpr unsigned int kAllFlags = 0x3F;
constexpr int kSseMaskShift = 7;

void LoadEnvironment(unsigned short control, unsigned int sse) {
  asm volatile(
      "fninit\n\t"
      "fldcw %0\n\t"
      "ldmxcsr %1"
      :
      : "m"(control), "m"(sse));
}

bool FaultFromFlags(unsigned int raised, Fault& fault) {
  if (raised & kInvalidFlag) {
    fault = Fault::kInvalidOperation;
  } else if (raised & kZeroDivideFlag) {
    fault = Fault::kDivisionByZero;
  } else if (raised & kOverflowFlag) {
    fault = Fault::kOverflow;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void LoadTrappingEnvironment() {
  LoadEnvironment(kControlWord, kSseControl);
}

void LoadMaskedEnvironment() {
  LoadEnvironment(kMaskedControlWord, kMaskedSseControl);
}

bool FaultFromSavedState(unsigned sse_control_status, unsigned x87_status, unsigned x87_control,
                         Fault& fault) {
  unsigned sse = sse_control_status;
  if (FaultFromFlags(sse & kAllFlags & ~(sse >> kSseMaskShift), fault)) return true;
  return FaultFromFlags(x87_status & kAllFlags & ~x87_control, fault);
}

}  // namespace extended
