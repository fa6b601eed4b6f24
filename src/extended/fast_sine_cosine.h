// The quick evaluation of the sine and cosine of a reduced argument, with a rounding test: each
// result comes back settled when the approximation's error bound already decides its rounding
// to 64 bits, and otherwise is left to the exact evaluation (extended/soft_trig.cpp).
#pragma once

#include "extended/format.h"
#include "extended/wide_integer.h"

namespace extended {

struct MaybeRounded {
  SoftExtended value;  // positive, rounded to nearest with ties to even; only when settled
  bool settled;
};

struct MaybeRoundedPair {
  MaybeRounded sine;
  MaybeRounded cosine;
};

// sin r and cos r for 0 < r <= pi/4 given as r × 2^127, a whole number.
MaybeRoundedPair FastSineAndCosineOfReduced(wide::u128 r);

// Its two steps, for the checks of the error bound and of the rounding test. An approximation
// is y × 2^e, and the exact value lies strictly within error × 2^e of it (the bounds are
// derived in fast_sine_cosine.cpp).
struct Approximation {
  wide::u128 y;
  int e;
  wide::u128 error;
};

struct ApproximationPair {
  Approximation sine;
  Approximation cosine;
};

ApproximationPair ApproximateSineAndCosineOfReduced(wide::u128 r);

// Settled when y - error and y + error round to the same value.
MaybeRounded Decide(Approximation a);

}  // namespace extended
