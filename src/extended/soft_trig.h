// Sine and cosine on the extended format, correctly rounded: the argument is reduced exactly
// against pi rounded to 66 bits (the value the x87 instructions reduce against), and the sine or
// cosine of the reduced argument is rounded once to 64 bits, to nearest with ties to even. Every
// build of the program takes its sine and cosine from here, so that every processor gives the
// same bits. A quick evaluation with a known error bound gives nearly every result; the rare one
// whose rounding that bound leaves open comes from the slow exact evaluation.
#pragma once

#include "extended/format.h"

namespace extended {

struct TrigPair {
  SoftExtended sine;
  SoftExtended cosine;
  bool invalid;  // the argument was an infinity or a NaN (or an unsupported encoding)
};

// Both, from one reduction of the argument. An argument of magnitude 2^63 or more is beyond
// the hardware's range and yields +0 for both.
TrigPair SoftSineAndCosine(SoftExtended radians);

// The same with the path chosen, for the checks that both paths agree: kQuickFirst is the one
// above; kExactOnly leaves the quick evaluation out.
enum class TrigPath { kQuickFirst, kExactOnly };

struct TrigOutcome {
  TrigPair pair;
  bool sine_fell_back;  // the quick evaluation left the rounding open: the exact one gave it
  bool cosine_fell_back;
};

TrigOutcome SoftSineAndCosineBy(SoftExtended radians, TrigPath path);

}  // namespace extended
