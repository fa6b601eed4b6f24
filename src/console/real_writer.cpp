#include "console/real_writer.h"

#include <cstring>

#include "console/output_channel.h"
#include "console/powers_of_ten.h"
#include "platform/extended_arithmetic.h"

namespace console {
namespace {

constexpr int kStringDigits = 18;
constexpr int kLargestFixedScale = 35;  // k above this means 2^120 or more
constexpr std::uint64_t kLeadingPositionValue = 1000000000000000000ull;  // 10^18

// The value as a digit string: an optional leading 1 (L), then d1 .. d18. Digits past the
// eighteenth read as 0.
struct DigitString {
  int leading = 0;
  unsigned char digits[kStringDigits + 1] = {};  // digits[1] .. digits[18]

  int Digit(int i) const { return i <= kStringDigits ? digits[i] : 0; }

  // Rounds to `places` digits after L by looking at the next digit alone: five or more adds
  // one to the last kept digit, carrying leftwards and from d1 into L.
  void RoundTo(int places) {
    if (places >= kStringDigits || digits[places + 1] < 5) return;
    int i = places;
    while (i >= 1) {
      if (++digits[i] <= 9) return;
      digits[i] = 0;
      --i;
    }
    ++leading;
  }
};

int BinaryExponent(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  return biased - 16383;
}

// Scales the magnitude into [1, 16) by powers of ten chosen from its binary exponent; k is
// the decimal exponent taken out.
long double ScaleDown(long double magnitude, int& k) {
  k = 0;
  if (magnitude < 10.0L) return magnitude;
  for (;;) {
    int e = BinaryExponent(magnitude);
    int s = (e * 19728) >> 16;
    if (s == 0) return magnitude;
    k += s;
    magnitude = ScaleByPowerOfTen(magnitude, -s);
  }
}

DigitString MakeDigitString(long double scaled) {
  DigitString string;
  std::uint64_t n = static_cast<std::uint64_t>(platform::RoundToInteger(scaled * kSmallPowers[17]));
  if (n >= kLeadingPositionValue) {
    string.leading = 1;
    n -= kLeadingPositionValue;
  }
  for (int i = kStringDigits; i >= 1; --i) {
    string.digits[i] = static_cast<unsigned char>(n % 10);
    n /= 10;
  }
  return string;
}

class TextBuilder {
 public:
  explicit TextBuilder(char (&text)[kLongestRealText]) : text_(text) {}
  void Put(char c) { text_[length_++] = c; }
  void PutDigit(int digit) { Put(static_cast<char>('0' + digit)); }
  std::int32_t Length() const { return length_; }

 private:
  char* text_;
  std::int32_t length_ = 0;
};

std::int32_t FormatSpecial(bool negative, bool is_nan, char (&text)[kLongestRealText]) {
  const char* special = is_nan ? "Nan" : (negative ? "-Inf" : "+Inf");
  std::int32_t length = static_cast<std::int32_t>(std::strlen(special));
  std::memcpy(text, special, static_cast<std::size_t>(length));
  return length;
}

std::int32_t FormatExponent(bool negative, DigitString string, int k, std::int32_t width,
                            char (&text)[kLongestRealText]) {
  int places = (width > 255 ? 255 : width) - 8;
  if (places < 2) places = 2;
  if (places > kStringDigits) places = kStringDigits;
  string.RoundTo(places);
  TextBuilder out(text);
  out.Put(negative ? '-' : ' ');
  int exponent = k;
  if (string.leading != 0) {
    // The leading 1 takes one of the places, so the digit after the last shown one was not
    // the one rounded on.
    out.Put('1');
    out.Put('.');
    for (int i = 1; i <= places - 1; ++i) out.PutDigit(string.Digit(i));
    exponent = k + 1;
  } else {
    out.PutDigit(string.Digit(1));
    out.Put('.');
    for (int i = 2; i <= places; ++i) out.PutDigit(string.Digit(i));
  }
  out.Put('E');
  out.Put('+');
  out.PutDigit(exponent / 1000 % 10);
  out.PutDigit(exponent / 100 % 10);
  out.PutDigit(exponent / 10 % 10);
  out.PutDigit(exponent % 10);
  return out.Length();
}

}  // namespace

std::int32_t FormatReal(double value, std::int32_t width, std::int32_t decimals,
                        char (&text)[kLongestRealText]) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bool negative = (bits >> 63) != 0;
  if (((bits >> 52) & 0x7FF) == 0x7FF) {
    return FormatSpecial(negative, (bits & 0xFFFFFFFFFFFFFull) != 0, text);
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kLongestDecimals) decimals = kLongestDecimals;

  long double magnitude = negative ? -static_cast<long double>(value) : value;
  int k;
  long double scaled = ScaleDown(magnitude, k);
  DigitString string = MakeDigitString(scaled);
  if (k > kLargestFixedScale) return FormatExponent(negative, string, k, width, text);

  string.RoundTo(k + 1 + decimals);
  TextBuilder out(text);
  if (negative) out.Put('-');
  if (string.leading != 0) out.Put('1');
  for (int i = 1; i <= k + 1; ++i) out.PutDigit(string.Digit(i));
  if (decimals > 0) {
    out.Put('.');
    for (int i = k + 2; i <= k + 1 + decimals; ++i) out.PutDigit(string.Digit(i));
  }
  return out.Length();
}

void WriteReal(double value, std::int32_t width, std::int32_t decimals) {
  char text[kLongestRealText];
  std::int32_t length = FormatReal(value, width, decimals, text);
  if (width > length) WriteBlanks(width - length);
  WriteText(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace console
