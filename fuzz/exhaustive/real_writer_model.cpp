#include "real_writer_model.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace exhaustive {
namespace {

constexpr int kStringDigits = 18;
constexpr int kLargestFixedScale = 35;
constexpr std::int32_t kMostDecimals = 216;
constexpr std::int32_t kWidestField = 255;

// The digit of position i (0 is L); positions past the string hold 0.
int DigitAt(const DigitString& string, int i) {
  return i <= kStringDigits ? string.digits[i] : 0;
}

// Rounds the string to `places` digits after L by the next digit alone, carrying leftwards
// into L.
void RoundString(DigitString& string, int places) {
  if (places >= kStringDigits || string.digits[places + 1] < 5) return;
  int i = places;
  ++string.digits[i];
  while (i > 0 && string.digits[i] == 10) {
    string.digits[i] = 0;
    ++string.digits[--i];
  }
  // L is 1 at most before the carry, and then d1 is at most 5: the carry cannot pass L.
  if (string.digits[0] > 1) std::abort();
}

void Put(ModelText& text, char c) {
  text.bytes[text.length++] = c;
}

void PutDigits(ModelText& text, const DigitString& string, int first, int last) {
  for (int i = first; i <= last; ++i) Put(text, static_cast<char>('0' + DigitAt(string, i)));
}

void PutLiteral(ModelText& text, const char* literal) {
  for (; *literal != '\0'; ++literal) Put(text, *literal);
}

void LayoutFixed(DigitString string, std::int32_t decimals, ModelText& text) {
  RoundString(string, string.k + 1 + decimals);
  if (string.negative) Put(text, '-');
  if (string.digits[0] == 1) Put(text, '1');
  PutDigits(text, string, 1, string.k + 1);
  if (decimals > 0) {
    Put(text, '.');
    PutDigits(text, string, string.k + 2, string.k + 1 + decimals);
  }
}

void LayoutExponent(DigitString string, std::int32_t width, ModelText& text) {
  int n = (width > kWidestField ? kWidestField : width) - 8;
  if (n < 2) n = 2;
  if (n > 18) n = 18;
  RoundString(string, n);
  Put(text, string.negative ? '-' : ' ');
  int exponent;
  if (string.digits[0] == 1) {
    Put(text, '1');
    Put(text, '.');
    PutDigits(text, string, 1, n - 1);
    exponent = string.k + 1;
  } else {
    PutDigits(text, string, 1, 1);
    Put(text, '.');
    PutDigits(text, string, 2, n);
    exponent = string.k;
  }
  Put(text, 'E');
  Put(text, '+');
  for (int place = 1000; place >= 1; place /= 10) {
    Put(text, static_cast<char>('0' + exponent / place % 10));
  }
}

}  // namespace

DigitString RealWriterModel::Digits(double value) {
  DigitString string;
  string.negative = std::signbit(value);
  mpfr_ptr v = scaled_.get();
  mpfr_set_d(v, std::fabs(value), MPFR_RNDN);  // exact: 53 bits fit in 64
  if (mpfr_cmp_ui(v, 10) >= 0) {
    for (;;) {
      long e = mpfr_get_exp(v) - 1;  // 2^e <= v < 2^(e+1)
      long s = e * 19728 / 65536;    // e >= 3 here, so the division is the floor
      if (s == 0) break;
      string.k += static_cast<int>(s);
      powers_.Scale(v, -s);
    }
  }
  mpfr_ptr product = product_.get();
  Round(product, mpfr_mul(product, v, powers_.Small(17), MPFR_RNDN));
  // To an integer, ties to even: the round-to-nearest mode of the conversion.
  std::uintmax_t n = mpfr_get_uj(product, MPFR_RNDN);
  constexpr std::uintmax_t kLeadingValue = 1000000000000000000u;  // 10^18
  if (n >= kLeadingValue) {
    string.digits[0] = 1;
    n -= kLeadingValue;
  }
  for (int i = kStringDigits; i >= 1; --i) {
    string.digits[i] = static_cast<int>(n % 10);
    n /= 10;
  }
  return string;
}

TextForm RealWriterModel::Layout(double value, const DigitString& string, std::int32_t width,
                                 std::int32_t decimals, ModelText& text) {
  text.length = 0;
  if (std::isnan(value)) {
    PutLiteral(text, "Nan");
    return TextForm::kSpecial;
  }
  if (std::isinf(value)) {
    PutLiteral(text, value > 0 ? "+Inf" : "-Inf");
    return TextForm::kSpecial;
  }
  if (string.k > kLargestFixedScale) {
    LayoutExponent(string, width, text);
    return TextForm::kExponent;
  }
  LayoutFixed(string, decimals < 0 ? 0 : (decimals > kMostDecimals ? kMostDecimals : decimals),
              text);
  return TextForm::kFixed;
}

}  // namespace exhaustive
