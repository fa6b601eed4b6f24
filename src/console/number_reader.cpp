#include "console/number_reader.h"

#include <limits>

#include "console/io_error.h"
#include "console/powers_of_ten.h"

namespace console {
namespace {

constexpr unsigned char kLastBlank = 32;
constexpr int kScaleLimit = 5120;  // |n| at or past this gives infinity or zero outright
// An exponent is counted no further than this; larger ones behave alike.
constexpr std::int64_t kExponentCeiling = 1000000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Mantissa digits times ten plus digit, each step rounded to 64 bits. While the total stays
// below 2^64 every step is exact, so whole-number arithmetic gives the same bits faster.
class MantissaAccumulator {
 public:
  void Add(unsigned digit) {
    if (exact_) {
      if (whole_ <= (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
        whole_ = whole_ * 10 + digit;
        return;
      }
      value_ = static_cast<long double>(whole_);
      exact_ = false;
    }
    value_ = value_ * 10.0L;
    value_ = value_ + static_cast<long double>(digit);
  }
  long double Value() const { return exact_ ? static_cast<long double>(whole_) : value_; }

 private:
  bool exact_ = true;
  std::uint64_t whole_ = 0;
  long double value_ = 0.0L;
};

}  // namespace

TokenValue ConvertToken(std::string_view token) {
  constexpr TokenValue kInvalid{0.0L, false};
  std::size_t i = 0;
  std::size_t length = token.size();
  bool negative = false;
  if (i < length && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
    if (i == length) return kInvalid;
  }
  if (length == 0) return kInvalid;

  MantissaAccumulator mantissa;
  while (i < length && IsDigit(token[i])) mantissa.Add(static_cast<unsigned>(token[i++] - '0'));
  std::int64_t fraction_digits = 0;
  if (i < length && token[i] == '.') {
    ++i;
    while (i < length && IsDigit(token[i])) {
      mantissa.Add(static_cast<unsigned>(token[i++] - '0'));
      ++fraction_digits;
    }
  }
  std::int64_t exponent = 0;
  if (i < length && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < length && (token[i] == '+' || token[i] == '-')) {
      exponent_negative = token[i] == '-';
      ++i;
    }
    if (i == length || !IsDigit(token[i])) return kInvalid;
    while (i < length && IsDigit(token[i])) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (token[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != length) return kInvalid;

  std::int64_t scale = exponent - fraction_digits;
  long double value;
  if (scale >= kScaleLimit) {
    value = std::numeric_limits<long double>::infinity();
  } else if (scale <= -kScaleLimit) {
    value = 0.0L;
  } else {
    value = mantissa.Value();
    if (scale != 0) value = ScaleByPowerOfTen(value, static_cast<int>(scale));
  }
  if (negative) value = -value;
  return {value, true};
}

long double ReadNumber(InputSource& source) {
  unsigned char c;
  do {
    c = ReadCharacter(source);
    if (c == kEndOfData) return 0.0L;
  } while (c <= kLastBlank);

  char token[kLongestToken];
  std::int32_t length = 0;
  token[length++] = static_cast<char>(c);
  while (length < kLongestToken) {
    c = ReadCharacter(source);
    if (c <= kLastBlank) {
      if (c != kEndOfData) PutBack(source);  // the end never moves in any case
      break;
    }
    token[length++] = static_cast<char>(c);
  }

  TokenValue converted = ConvertToken(std::string_view(token, static_cast<std::size_t>(length)));
  if (!converted.valid) RecordIoError(kErrorBadNumber);
  return converted.value;
}

}  // namespace console
