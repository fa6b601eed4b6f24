// The sine or cosine of the exactly reduced argument, worked out with MPFR, for the long
// checks of the program's sine and cosine: x - q p/2 with p pi rounded to 66 bits and q the
// nearest whole number, as the hardware and the program reduce.
#pragma once

#include <mpfr.h>

namespace exact_trig {

// Call once before the first use.
inline mpfr_t& HalfPi66() {
  static mpfr_t half_pi66;
  static bool made = false;
  if (!made) {
    mpfr_init2(half_pi66, 80);
    mpfr_set_str(half_pi66, "3243F6A8885A308D3", 16, MPFR_RNDN);
    mpfr_div_2ui(half_pi66, half_pi66, 65, MPFR_RNDN);
    made = true;
  }
  return half_pi66;
}

// result = sin or cos of x - q p/2 (0 < |x| < 2^63), rounded to result's precision.
inline void SineOrCosine(mpfr_t result, long double x, bool cosine) {
  mpfr_t exact, quotient, reduced;
  mpfr_inits2(400, exact, quotient, reduced, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(exact, x, MPFR_RNDN);
  mpfr_div(quotient, exact, HalfPi66(), MPFR_RNDN);
  mpfr_round(quotient, quotient);
  mpfr_mul(reduced, quotient, HalfPi66(), MPFR_RNDN);  // exact: 64 + 66 bits
  mpfr_sub(reduced, exact, reduced, MPFR_RNDN);        // exact
  mpfr_fmod_ui(quotient, quotient, 4, MPFR_RNDN);
  long quadrant = (mpfr_get_si(quotient, MPFR_RNDN) + 4 + (cosine ? 1 : 0)) % 4;
  if (quadrant % 2 == 0) {
    mpfr_sin(result, reduced, MPFR_RNDN);
  } else {
    mpfr_cos(result, reduced, MPFR_RNDN);
  }
  if (quadrant >= 2) mpfr_neg(result, result, MPFR_RNDN);
  mpfr_clears(exact, quotient, reduced, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace exact_trig
