/*
 * Reads a token in MPFR by the reading rules: an optional sign, integer digits, an optional '.'
 * with fraction digits, and an optional E or e exponent with its own sign. Each digit passes
 * through AddDigit. The total is then scaled once by ten to the power of the exponent minus the
 * fraction digits. The sign is applied last, and overflowed_ takes MPFR's flags, which are cleared
 * at the start of each call.
 */
#include "number_reader_model.h"

namespace exhaustive {
namespace {

constexpr long kNoScaling = 5120;      // |n| at or past this gives infinity or zero outright
constexpr long kExponentCap = 100000;  // exponents past this all behave alike

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSign(char c) {
  return c == '+' || c == '-';
}

}  // namespace

void NumberReaderModel::AddDigit(char digit) {
  mpfr_ptr v = value_.get();
  // Rounding follows both the multiply and the add, so a long mantissa collects the same
  // step-by-step errors as the format.
  Round(v, mpfr_mul_ui(v, v, 10, MPFR_RNDN));
  Round(v, mpfr_add_ui(v, v, static_cast<unsigned long>(digit - '0'), MPFR_RNDN));
}

bool NumberReaderModel::Convert(std::string_view token) {
  std::size_t i = 0;
  std::size_t length = token.size();
  bool negative = false;
  if (i < length && IsSign(token[i])) negative = token[i++] == '-';
  if (i == length) return false;  // at least one character after the sign

  // Clearing makes overflowed_ reflect only this token's operations.
  mpfr_clear_flags();
  mpfr_ptr v = value_.get();
  // Starts from positive zero and negates at the end, so "-0" gives negative zero.
  mpfr_set_zero(v, 1);
  for (; i < length && IsDigit(token[i]); ++i) AddDigit(token[i]);
  long fraction_digits = 0;
  if (i < length && token[i] == '.') {
    for (++i; i < length && IsDigit(token[i]); ++i, ++fraction_digits) AddDigit(token[i]);
  }
  long exponent = 0;
  if (i < length && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < length && IsSign(token[i])) exponent_negative = token[i++] == '-';
    if (i == length || !IsDigit(token[i])) return false;
    for (; i < length && IsDigit(token[i]); ++i) {
      // Digits past the cap are consumed but ignored, so exponent * 10 cannot overflow: "e9999999"
      // stops at 999999.
      if (exponent < kExponentCap) exponent = exponent * 10 + (token[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != length) return false;

  // For "12.5e3": fraction_digits 1, exponent 3, n = 2, so 125 is scaled by 10^2 to 12500.
  long n = exponent - fraction_digits;
  if (n >= kNoScaling) {
    mpfr_set_inf(v, 1);
  } else if (n <= -kNoScaling) {
    mpfr_set_zero(v, 1);
  } else if (n != 0) {
    powers_.Scale(v, n);
  }
  if (negative) mpfr_neg(v, v, MPFR_RNDN);
  overflowed_ = mpfr_overflow_p() != 0;
  return true;
}

}  // namespace exhaustive
