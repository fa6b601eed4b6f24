// Fuzz target: the real writer on arbitrary doubles, widths and decimals.
//
// Input: 8 bytes of the double's bits (little-endian), 2 bytes giving a width of -5 to 300,
// 1 byte giving 0 to 250 decimals. The text is built into a heap area of exactly 255 bytes,
// so a write past it is caught, and written once more through standard output.
//
// Properties:
// - no invalid operation, division by zero or overflow is raised (each would be a stop);
// - infinities and NaNs give "+Inf", "-Inf" and "Nan";
// - below 2^120 the text is an optional "-" (exactly for a set sign bit), the integer digits
//   with no leading zero but a lone 0, then "." and exactly the decimals (at most 216) when
//   there are any;
// - from 2^120 up it is the exponent form of width - 8 digits (2 to 18; widths above 255
//   count as 255): sign or blank, d.dd..., "E+" and four exponent digits;
// - the text read back exactly (GMP rationals) lies within half a unit of its last place
//   (a whole unit after a leading 1 in the exponent form, whose last digit is not rounded)
//   plus the error of the 18-digit string: half a unit of its last digit and the rounding
//   of the scaling in extended precision, far below 2^-59 of the value;
// - standard output receives the text right-aligned in the field.
#include <fenv.h>
#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr int kShownDecimalsLimit = 216;
constexpr int kScalingErrorBits = 59;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// A rational that frees itself.
class Rational {
 public:
  Rational() { mpq_init(q_); }
  ~Rational() { mpq_clear(q_); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  mpq_ptr get() { return q_; }

 private:
  mpq_t q_;
};

// 10^exponent, for any sign of the exponent.
void SetPowerOfTen(mpq_ptr out, long exponent) {
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  mpq_set_ui(out, 1, 1);
  if (exponent < 0) {
    mpq_set_den(out, power);
  } else {
    mpq_set_num(out, power);
  }
  mpq_canonicalize(out);
  mpz_clear(power);
}

// `digits` (all decimal) times 10^exponent.
void SetDecimal(mpq_ptr out, std::string_view digits, long exponent) {
  std::string text(digits);
  mpz_t whole;
  mpz_init_set_str(whole, text.c_str(), 10);
  SetPowerOfTen(out, exponent);
  Rational scaled;
  mpq_set_z(scaled.get(), whole);
  mpq_mul(out, out, scaled.get());
  mpz_clear(whole);
}

// The largest k with 10^k <= magnitude, or one more near a power of ten: used only to bound
// the place of the 18th digit, where a larger k is the safe side.
long DecimalExponentAtLeast(double magnitude) {
  return static_cast<long>(std::floor(std::log10(static_cast<long double>(magnitude)) + 1e-9L));
}

// Checks |shown - magnitude| <= unit_of_last_place * last_place_share + 10^digit_place / 2
// + magnitude * 2^-59.
void CheckCloseEnough(std::string_view text, double magnitude, mpq_ptr shown, long last_place,
                      unsigned long last_place_halves, long string_last_place) {
  Rational exact, difference, bound, term;
  mpq_set_d(exact.get(), magnitude);
  mpq_sub(difference.get(), shown, exact.get());
  mpq_abs(difference.get(), difference.get());

  SetPowerOfTen(bound.get(), last_place);
  mpq_set_ui(term.get(), last_place_halves, 2);
  mpq_mul(bound.get(), bound.get(), term.get());
  SetPowerOfTen(term.get(), string_last_place);
  mpq_div_2exp(term.get(), term.get(), 1);
  mpq_add(bound.get(), bound.get(), term.get());
  mpq_div_2exp(term.get(), exact.get(), kScalingErrorBits);
  mpq_add(bound.get(), bound.get(), term.get());
  FUZZ_CHECK(mpq_cmp(difference.get(), bound.get()) <= 0, text);
}

void CheckFixedText(std::string_view text, double value, std::int32_t decimals) {
  std::int32_t shown_decimals = decimals > kShownDecimalsLimit ? kShownDecimalsLimit : decimals;
  bool negative = std::signbit(value);
  FUZZ_CHECK(!text.empty() && (text[0] == '-') == negative, text);
  std::string_view number = text.substr(negative ? 1 : 0);
  std::size_t point = number.find('.');
  std::string_view integer = number.substr(0, point);
  std::string_view fraction;
  if (shown_decimals == 0) {
    FUZZ_CHECK(point == std::string_view::npos, text);
  } else {
    FUZZ_CHECK(point != std::string_view::npos, text);
    fraction = number.substr(point + 1);
    FUZZ_CHECK(fraction.size() == static_cast<std::size_t>(shown_decimals), text);
    FUZZ_CHECK(AllDigits(fraction), text);
  }
  FUZZ_CHECK(!integer.empty() && AllDigits(integer), text);
  FUZZ_CHECK(integer == "0" || integer[0] != '0', text);

  double magnitude = std::fabs(value);
  Rational shown;
  SetDecimal(shown.get(), std::string(integer) + std::string(fraction), -shown_decimals);
  // Below 10 the string keeps 17 places after the point; above, 18 significant digits.
  long string_last_place = magnitude < 10 ? -17 : DecimalExponentAtLeast(magnitude) - 17;
  CheckCloseEnough(text, magnitude, shown.get(), -shown_decimals, 1, string_last_place);
}

void CheckExponentText(std::string_view text, double value, std::int32_t width) {
  std::int32_t places = (width > 255 ? 255 : width) - 8;
  if (places < 2) places = 2;
  if (places > 18) places = 18;
  std::size_t n = static_cast<std::size_t>(places);
  FUZZ_CHECK(text.size() == n + 8, text);
  FUZZ_CHECK(text[0] == (std::signbit(value) ? '-' : ' '), text);
  std::string_view lead = text.substr(1, 1);
  std::string_view rest = text.substr(3, n - 1);
  std::string_view exponent = text.substr(n + 4, 4);
  FUZZ_CHECK(AllDigits(lead) && lead[0] != '0' && text[2] == '.' && AllDigits(rest), text);
  FUZZ_CHECK(text.substr(n + 2, 2) == "E+" && AllDigits(exponent), text);

  long e = std::stol(std::string(exponent));
  Rational shown;
  SetDecimal(shown.get(), std::string(lead) + std::string(rest), e - (places - 1));
  // A leading 1 may be the carried L, after which the last digit shown is cut, not rounded.
  unsigned long halves = lead[0] == '1' ? 2 : 1;
  CheckCloseEnough(text, std::fabs(value), shown.get(), e - (places - 1), halves, e - 17);
}

void CheckText(std::string_view text, double value, std::int32_t width, std::int32_t decimals) {
  FUZZ_CHECK(!text.empty() && text.size() <= static_cast<std::size_t>(console::kLongestRealText),
             text);
  if (std::isnan(value)) {
    FUZZ_CHECK(text == "Nan", text);
  } else if (std::isinf(value)) {
    FUZZ_CHECK(text == (value > 0 ? "+Inf" : "-Inf"), text);
  } else if (std::fabs(value) < 0x1p120) {
    CheckFixedText(text, value, decimals);
  } else {
    CheckExponentText(text, value, width);
  }
}

void CheckWrittenField(std::string_view text, double value, std::int32_t width,
                       std::int32_t decimals) {
  platform::memory::Reset();
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  console::StandardOutput = console::OutputChannel{};
  console::TakeIoError();
  console::WriteReal(value, width, decimals);
  console::CloseStandardOutput();
  FUZZ_CHECK(console::TakeIoError() == 0, text);
  std::size_t blanks = width > static_cast<std::int32_t>(text.size())
                           ? static_cast<std::size_t>(width) - text.size()
                           : 0;
  FUZZ_CHECK(platform::memory::Written() == std::string(blanks, ' ') + std::string(text), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  std::int32_t width = -5 + static_cast<std::int32_t>((data[8] | (data[9] << 8)) % 306);
  std::int32_t decimals = data[10] % 251;

  // Exactly the writer's area, on the heap, so that one byte past it is caught.
  std::unique_ptr<char[]> area(new char[console::kLongestRealText]);
  auto& text_area = *reinterpret_cast<char(*)[console::kLongestRealText]>(area.get());
  feclearexcept(FE_ALL_EXCEPT);
  std::int32_t length = console::FormatReal(value, width, decimals, text_area);
  bool raised = fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
  FUZZ_CHECK(length > 0 && length <= console::kLongestRealText,
             std::string_view(reinterpret_cast<const char*>(data), 11));
  std::string_view text(area.get(), static_cast<std::size_t>(length));
  FUZZ_CHECK(!raised, text);

  CheckText(text, value, width, decimals);
  CheckWrittenField(text, value, width, decimals);
  return 0;
}
