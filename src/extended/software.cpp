#include "extended/software.h"

#include "extended/fault.h"

namespace extended {

void RaiseExceptions(unsigned exceptions) {
  // One operation raises one of them; were there several, the hardware reports in this order.
  Fault fault = Fault::kOverflow;
  if (exceptions & kInvalidOperation) {
    fault = Fault::kInvalidOperation;
  } else if (exceptions & kDivisionByZero) {
    fault = Fault::kDivisionByZero;
  }
  RaiseFault(fault);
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

}  // namespace extended
