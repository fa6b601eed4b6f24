#include "extended_model.h"

namespace exhaustive {
namespace {

void SetPower(mpfr_ptr power, unsigned long exponent) {
  mpfr_ui_pow_ui(power, 10, exponent, MPFR_RNDN);  // correctly rounded: one rounding
}

}  // namespace

void UseExtendedRange() {
  // MPFR significands lie in [1/2, 1): the largest finite extended value (1 - 2^-64) 2^16384
  // has exponent 16384, and the smallest subnormal 2^-16445 has exponent -16444.
  mpfr_set_emax(16384);
  mpfr_set_emin(-16444);
}

PowersOfTen::PowersOfTen() {
  for (unsigned i = 0; i < 32; ++i) SetPower(small_[i].get(), i);
  for (unsigned i = 0; i < 16; ++i) SetPower(medium_[i].get(), 32 * i);
  for (unsigned i = 0; i < 10; ++i) SetPower(large_[i].get(), 512 * i);
}

void PowersOfTen::Scale(mpfr_ptr value, long scale) const {
  unsigned long m = static_cast<unsigned long>(scale < 0 ? -scale : scale);
  auto apply = [&](mpfr_srcptr factor) {
    Round(value, scale > 0 ? mpfr_mul(value, value, factor, MPFR_RNDN)
                           : mpfr_div(value, value, factor, MPFR_RNDN));
  };
  apply(small_[m % 32].get());
  if ((m / 32) % 16 != 0) apply(medium_[(m / 32) % 16].get());
  if (m / 512 != 0) apply(large_[m / 512].get());
}

}  // namespace exhaustive
