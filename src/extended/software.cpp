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

SineCosine SineAndCosine(Extended radians) {
  TrigResult sine = SoftSine(radians.Bits());
  TrigResult cosine = SoftCosine(radians.Bits());
  if (sine.invalid || cosine.invalid) RaiseExceptions(kInvalidOperation);
  return {Extended(sine.value), Extended(cosine.value)};
}

}  // namespace extended
