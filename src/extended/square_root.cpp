#include "extended/square_root.h"

namespace extended {

#if TEGRIX_SOFT_EXTENDED

Extended SquareRoot(Extended value) {
  SoftOutcome outcome = SoftSquareRoot(BitsOf(value));
  if (outcome.exceptions != 0) RaiseExceptions(outcome.exceptions);
  return FromBits(outcome.value);
}

#else

// The unit's own square root is correctly rounded at the 64-bit precision the environment
// sets, so it gives the software's bits. The wait makes an invalid operation fault here, at
// the root, rather than at the next instruction of the unit.
Extended SquareRoot(Extended value) {
  asm volatile(
      "fsqrt\n\t"
      "fwait"
      : "+t"(value));
  return value;
}

#endif

}  // namespace extended
