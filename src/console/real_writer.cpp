#include "console/real_writer.h"

#include <cstring>

#include "console/output_channel.h"
#include "console/powers_of_ten.h"
#include "extended/extended.h"

namespace console {
namespace {

using extended::Extended;

constexpr Extended kSixteen = 16.0;

constexpr int kStringDigits = 18;
constexpr int kLargestFixedScale = 35;  // k above this means 2^120 or more
constexpr std::uint64_t kLeadingPositionValue = 1000000000000000000ull;  // 10^18
constexpr std::uint32_t kNineDigitsValue = 1000000000;                   // 10^9
constexpr int kLargestExponentPlaces = 18;
constexpr int kWidestExponentField = 255;
constexpr int kBlanksInPlace = 32;

// "00" to "99": two digits at a time halve the divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The value as a string of digit characters: text[0] is the leading position L ('0' or
// '1'), text[1] to text[18] are d1 to d18.
struct DigitString {
  char text[kStringDigits + 1];

  // Rounds to `places` digits after L by looking at the next digit alone: five or more adds
  // one to the last kept digit, carrying leftwards and from d1 into L.
  void RoundTo(int places) {
    if (places >= kStringDigits || text[places + 1] < '5') return;
    int i = places;
    while (i >= 1 && text[i] == '9') text[i--] = '0';
    ++text[i];
  }
};

// floor(e x log10(2)) without floating point: 19728 / 65536 = 0.301025... lies just below
// log10(2) = 0.301029995..., so for the positive exponents met here the step never exceeds
// the decimal exponent of 2^e and falls short by at most one for e up to 16384 (the gap is
// below 5e-6 per unit of e); the loop below takes any remaining step.
int ScaleStep(int binary_exponent) {
  return (binary_exponent * 19728) >> 16;
}

// Divides by 10^s as ScaleByPowerOfTen does; below 32 that is the first factor alone.
Extended DivideByPowerOfTen(Extended value, int s) {
  return s < kSmallPowerCount ? value / kSmallPowers[s] : ScaleByPowerOfTen(value, -s);
}

// Scales the magnitude (that of a finite double) into [1, 16) by powers of ten chosen from
// its binary exponent; k is the decimal exponent taken out. The step is 0 exactly when the
// binary exponent is 3 or less, that is below 16, which spares reading the exponent then.
Extended ScaleDown(Extended magnitude, int double_exponent, int& k) {
  k = 0;
  if (magnitude < kTen) return magnitude;
  // At 10 or more the double is normal, and its own exponent is that of the value.
  int s = ScaleStep(double_exponent);
  while (s != 0) {
    k += s;
    magnitude = DivideByPowerOfTen(magnitude, s);
    if (magnitude < kSixteen) break;
    s = ScaleStep(extended::BinaryExponent(magnitude));
  }
  return magnitude;
}

// Writes the nine digits of `value` (below 10^9), leading zeros included.
void PutNineDigits(std::uint32_t value, char* out) {
  std::uint32_t high = value / 10000;  // five digits
  std::uint32_t low = value % 10000;
  out[0] = static_cast<char>('0' + high / 10000);
  std::memcpy(out + 1, kDigitPairs + 2 * (high % 10000 / 100), 2);
  std::memcpy(out + 3, kDigitPairs + 2 * (high % 100), 2);
  std::memcpy(out + 5, kDigitPairs + 2 * (low / 100), 2);
  std::memcpy(out + 7, kDigitPairs + 2 * (low % 100), 2);
}

// The 18-digit string of v: v times 10^17, rounded to 64 bits, then to an integer.
DigitString MakeDigitString(Extended scaled) {
  DigitString string;
  std::uint64_t n = static_cast<std::uint64_t>(extended::RoundToInteger(scaled * kSmallPowers[17]));
  string.text[0] = '0';
  if (n >= kLeadingPositionValue) {
    string.text[0] = '1';
    n -= kLeadingPositionValue;
  }
  // Two independent halves of nine digits are quicker than eighteen chained divisions.
  PutNineDigits(static_cast<std::uint32_t>(n / kNineDigitsValue), string.text + 1);
  PutNineDigits(static_cast<std::uint32_t>(n % kNineDigitsValue), string.text + 10);
  return string;
}

// Appends the digits first .. last of the string (1-based, past the eighteenth they are 0).
char* PutDigits(const DigitString& string, int first, int last, char* out) {
  int stored_last = last < kStringDigits ? last : kStringDigits;
  if (stored_last >= first) {
    std::size_t count = static_cast<std::size_t>(stored_last - first + 1);
    std::memcpy(out, string.text + first, count);
    out += count;
  }
  if (last > kStringDigits) {
    int zeros = last - (first > kStringDigits ? first : kStringDigits + 1) + 1;
    std::memset(out, '0', static_cast<std::size_t>(zeros));
    out += zeros;
  }
  return out;
}

std::int32_t FormatSpecial(bool negative, bool is_nan, char* text) {
  const char* special = is_nan ? "Nan" : (negative ? "-Inf" : "+Inf");
  std::int32_t length = static_cast<std::int32_t>(std::strlen(special));
  std::memcpy(text, special, static_cast<std::size_t>(length));
  return length;
}

std::int32_t FormatExponent(bool negative, DigitString string, int k, std::int32_t width,
                            char* text) {
  int places = (width > kWidestExponentField ? kWidestExponentField : width) - 8;
  if (places < 2) places = 2;
  if (places > kLargestExponentPlaces) places = kLargestExponentPlaces;
  string.RoundTo(places);
  char* out = text;
  *out++ = negative ? '-' : ' ';
  int exponent = k;
  if (string.text[0] != '0') {
    // The leading 1 takes one of the places, so the digit after the last shown one was not
    // the one rounded on.
    *out++ = '1';
    *out++ = '.';
    out = PutDigits(string, 1, places - 1, out);
    exponent = k + 1;
  } else {
    *out++ = string.text[1];
    *out++ = '.';
    out = PutDigits(string, 2, places, out);
  }
  *out++ = 'E';
  *out++ = '+';
  *out++ = static_cast<char>('0' + exponent / 1000 % 10);
  *out++ = static_cast<char>('0' + exponent / 100 % 10);
  *out++ = static_cast<char>('0' + exponent / 10 % 10);
  *out++ = static_cast<char>('0' + exponent % 10);
  return static_cast<std::int32_t>(out - text);
}

// The text of `value` written from `text` on (room for kLongestRealText characters); returns
// its length.
std::int32_t FormatInto(double value, std::int32_t width, std::int32_t decimals, char* text) {
  extended::format::DoubleFields fields = extended::format::DecodeDouble(value);
  bool negative = fields.negative;
  if (fields.biased_exponent == extended::format::kDoubleSpecialExponent) {
    return FormatSpecial(negative, fields.fraction != 0, text);
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kLongestDecimals) decimals = kLongestDecimals;

  Extended magnitude = negative ? -Extended(value) : Extended(value);
  int k;
  Extended scaled =
      ScaleDown(magnitude, fields.biased_exponent - extended::format::kDoubleExponentBias, k);
  DigitString string = MakeDigitString(scaled);
  if (k > kLargestFixedScale) return FormatExponent(negative, string, k, width, text);

  string.RoundTo(k + 1 + decimals);
  char* out = text;
  if (negative) *out++ = '-';
  if (string.text[0] != '0') *out++ = string.text[0];
  out = PutDigits(string, 1, k + 1, out);
  if (decimals > 0) {
    *out++ = '.';
    out = PutDigits(string, k + 2, k + 1 + decimals, out);
  }
  return static_cast<std::int32_t>(out - text);
}

}  // namespace

std::int32_t FormatReal(double value, std::int32_t width, std::int32_t decimals,
                        char (&text)[kLongestRealText]) {
  return FormatInto(value, width, decimals, text);
}

void WriteReal(double value, std::int32_t width, std::int32_t decimals) {
  // The text goes behind room for the blanks of a usual field, so that the field leaves in
  // one piece; the bytes are the same as blanks and text appended one after the other.
  char field[kBlanksInPlace + kLongestRealText];
  char* text = field + kBlanksInPlace;
  std::int32_t length = FormatInto(value, width, decimals, text);
  std::int32_t padding = width > length ? width - length : 0;
  if (padding > kBlanksInPlace) {
    WriteBlanks(padding);
    padding = 0;
  }
  char* start = text - padding;
  std::memset(start, ' ', static_cast<std::size_t>(padding));
  WriteText(std::string_view(start, static_cast<std::size_t>(padding + length)));
}

}  // namespace console
