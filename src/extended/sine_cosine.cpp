#include "extended/extended.h"
#include "extended/soft_trig.h"

namespace extended {

// An infinite or NaN argument faults here, at the traverse step's own statement, as the
// hardware's sine instruction would.
SineCosine SineAndCosine(Extended radians) {
  TrigPair pair = SoftSineAndCosine(BitsOf(radians));
  if (pair.invalid) RaiseFault(Fault::kInvalidOperation);
  return {FromBits(pair.sine), FromBits(pair.cosine)};
}

}  // namespace extended
