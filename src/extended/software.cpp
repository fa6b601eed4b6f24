#include "extended/software.h"

#include "extended/soft_trig.h"
#include "platform/platform.h"

namespace extended {

void RaiseExceptions(unsigned exceptions) {
  // One operation raises one of them; were there several, the hardware reports in this order.
  platform::FloatingPointFault fault = platform::FloatingPointFault::kOverflow;
  if (exceptions & kInvalidOperation) {
    fault = platform::FloatingPointFault::kInvalidOperation;
  } else if (exceptions & kDivisionByZero) {
    fault = platform::FloatingPointFault::kDivisionByZero;
  }
  platform::RaiseFloatingPointFault(fault);
}

double StoreDouble(Extended value) {
  DoubleOutcome outcome = SoftToDouble(value.Bits());
  if (outcome.exceptions != 0) RaiseExceptions(outcome.exceptions);
  return outcome.value;
}

long long RoundToInteger(Extended value) {
  IntegerOutcome outcome = SoftRoundToInteger(value.Bits());
  if (outcome.exceptions != 0) RaiseExceptions(outcome.exceptions);
  return outcome.value;
}

Extended Sine(Extended radians) {
  TrigResult result = SoftSine(radians.Bits());
  if (result.invalid) RaiseExceptions(kInvalidOperation);
  return Extended(result.value);
}

Extended Cosine(Extended radians) {
  TrigResult result = SoftCosine(radians.Bits());
  if (result.invalid) RaiseExceptions(kInvalidOperation);
  return Extended(result.value);
}

}  // namespace extended
