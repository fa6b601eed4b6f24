#include "report/figure_text.h"

#include <algorithm>
#include <cstring>

#include "extended/format.h"

namespace report {
namespace {

// A nonnegative integer below 10^360 in base 10^9, lowest limb first.
struct BigDecimal {
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr std::int32_t kLimbs = 40;
  std::uint32_t limbs[kLimbs];
  std::int32_t count;
};

// factor x 2^shift, exactly.
BigDecimal Scaled(std::uint64_t factor, std::int32_t shift) {
  BigDecimal big{};
  do {
    big.limbs[big.count++] = static_cast<std::uint32_t>(factor % BigDecimal::kBase);
    factor /= BigDecimal::kBase;
  } while (factor != 0);
  while (shift > 0) {
    std::int32_t step = std::min(shift, 28);  // a limb times 2^28 and a carry fit 64 bits
    shift -= step;
    std::uint64_t carry = 0;
    for (std::int32_t i = 0; i < big.count; ++i) {
      std::uint64_t product = (std::uint64_t{big.limbs[i]} << step) + carry;
      big.limbs[i] = static_cast<std::uint32_t>(product % BigDecimal::kBase);
      carry = product / BigDecimal::kBase;
    }
    if (carry != 0) big.limbs[big.count++] = static_cast<std::uint32_t>(carry);
  }
  return big;
}

// Decimal digits of the same count for the three numbers an exact comparison needs.
constexpr std::int32_t kDigits = BigDecimal::kLimbs * 9;
struct Digits {
  char text[kDigits];  // most significant first, leading zeros included
};

Digits DigitsOf(const BigDecimal& big) {
  Digits digits;
  std::memset(digits.text, '0', sizeof digits.text);
  for (std::int32_t i = 0; i < big.count; ++i) {
    std::uint32_t limb = big.limbs[i];
    for (std::int32_t k = 0; k < 9; ++k, limb /= 10) {
      digits.text[kDigits - 1 - 9 * i - k] = static_cast<char>('0' + limb % 10);
    }
  }
  return digits;
}

int Compare(const Digits& a, const Digits& b) {
  return std::memcmp(a.text, b.text, kDigits);
}

// `value`'s digits kept to position `end` (exclusive), the rest zero; `up` adds one unit at the
// last kept position. Room above the leading digit takes a carry.
Digits Cut(const Digits& value, std::int32_t end, bool up) {
  Digits cut = value;
  std::memset(cut.text + end, '0', static_cast<std::size_t>(kDigits - end));
  if (!up) return cut;
  std::int32_t i = end - 1;
  while (cut.text[i] == '9') cut.text[i--] = '0';
  ++cut.text[i];
  return cut;
}

// The fewest significant digits that read back to `value`, an integer of at least 2^119 (so
// its rounding interval's ends, half-way to its neighbours, are integers too), written with an
// exponent. Of the shortest candidates the nearest wins, a tie going to the even digit, as
// in the usual shortest round-trip writers.
std::int32_t ShortestDigits(double value, char* text) {
  extended::format::DoubleFields fields = extended::format::DecodeDouble(value);
  extended::format::DoubleSignificand exact = extended::format::SignificandOf(fields);
  const std::uint64_t m = exact.significand;
  const std::int32_t shift = exact.exponent - 2;  // the ends are quarter units: 4m - 1, 4m + 2
  const bool lower_gap_halves = fields.fraction == 0 && fields.biased_exponent > 1;
  const Digits middle = DigitsOf(Scaled(4 * m, shift));
  const Digits low = DigitsOf(Scaled(4 * m - (lower_gap_halves ? 1 : 2), shift));
  const Digits high = DigitsOf(Scaled(4 * m + 2, shift));
  const bool ends_read_back = m % 2 == 0;  // a tie reads back to the even significand
  auto reads_back = [&](const Digits& candidate) {
    int from_low = Compare(candidate, low), from_high = Compare(candidate, high);
    return (from_low > 0 || (ends_read_back && from_low == 0)) &&
           (from_high < 0 || (ends_read_back && from_high == 0));
  };
  std::int32_t lead = 0;
  while (middle.text[lead] == '0') ++lead;
  Digits chosen = middle;
  for (std::int32_t places = 1; places <= 17; ++places) {
    const std::int32_t end = lead + places;
    const char next = middle.text[end];
    bool rest_zero = true;
    for (std::int32_t i = end + 1; i < kDigits && rest_zero; ++i) rest_zero = middle.text[i] == '0';
    bool up_nearer = next > '5' || (next == '5' && !rest_zero) ||
                     (next == '5' && rest_zero && (middle.text[end - 1] - '0') % 2 == 1);
    Digits nearer = Cut(middle, end, up_nearer), farther = Cut(middle, end, !up_nearer);
    if (reads_back(nearer)) {
      chosen = nearer;
      break;
    }
    if (reads_back(farther)) {
      chosen = farther;
      break;
    }
  }
  std::int32_t first = 0;
  while (chosen.text[first] == '0') ++first;
  std::int32_t last = kDigits - 1;
  while (chosen.text[last] == '0') --last;
  char* out = text;
  if (fields.negative) *out++ = '-';
  *out++ = chosen.text[first];
  if (last > first) {
    *out++ = '.';
    for (std::int32_t i = first + 1; i <= last; ++i) *out++ = chosen.text[i];
  }
  *out++ = 'e';
  *out++ = '+';
  char exponent[4];
  std::int32_t count = 0;
  for (std::int32_t e = kDigits - 1 - first; e != 0 || count == 0; e /= 10) {
    exponent[count++] = static_cast<char>('0' + e % 10);
  }
  while (count > 0) *out++ = exponent[--count];
  return static_cast<std::int32_t>(out - text);
}

}  // namespace

FigureText FormatFigure(double value, std::int32_t decimals) {
  FigureText figure;
  figure.length = console::FormatReal(value, 0, decimals, figure.bytes);
  std::string_view written = View(figure);
  if (written.find('E') != std::string_view::npos) {
    figure.length = ShortestDigits(value, figure.bytes);
    return figure;
  }
  if (!written.empty() && written[0] == '-' &&
      written.find_first_not_of("-0.") == std::string_view::npos) {
    std::memmove(figure.bytes, figure.bytes + 1, static_cast<std::size_t>(figure.length - 1));
    --figure.length;
  }
  return figure;
}

double AzimuthShown(double azimuth, std::int32_t decimals) {
  constexpr std::string_view kFullTurn = "360";
  const FigureText text = FormatFigure(azimuth, decimals);
  std::string_view written = View(text);
  bool full_turn = written.substr(0, kFullTurn.size()) == kFullTurn &&
                   written.find_first_not_of("0.", kFullTurn.size()) == std::string_view::npos;
  return full_turn ? 0.0 : azimuth;
}

void WriteFigure(ReportOutput& out, double value, std::int32_t decimals) {
  Text(out, View(FormatFigure(value, decimals)));
}

void TextColumn(ReportOutput& out, std::string_view text, std::int32_t width) {
  const std::int32_t length = static_cast<std::int32_t>(text.size());
  Blanks(out, width > length ? width - length : 1);
  Text(out, text);
}

void FigureColumn(ReportOutput& out, double value, std::int32_t width, std::int32_t decimals) {
  TextColumn(out, View(FormatFigure(value, decimals)), width);
}

}  // namespace report
