#include "console/number_reader.h"

#include <algorithm>
#include <cstring>

#include "console/io_error.h"
#include "console/powers_of_ten.h"

namespace console {
namespace {

using extended::Extended;

constexpr int kScaleLimit = 5120;  // |n| at or past this gives infinity or zero outright
// An exponent is counted no further than this; larger ones behave alike.
constexpr std::int64_t kExponentCeiling = 1000000000;
// Mantissa digits are accumulated as ten times the total plus the digit, each step rounded
// to 64 bits. While the total stays below 2^64 every step is exact, so whole-number
// arithmetic gives the same bits faster; any nineteen digits stay below 2^64.
constexpr int kExactDigits = 19;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What the syntax walk found: the parts the value is made of.
struct NumberParts {
  bool negative = false;
  std::uint64_t first_digits = 0;  // the first nineteen mantissa digits as a whole number
  int digits = 0;                  // all mantissa digits
  int fraction_digits = 0;
  std::int64_t exponent = 0;
  const char* mantissa_start = nullptr;  // the digits and the point, for long mantissas
  const char* mantissa_end = nullptr;
};

// Walks the number syntax from `i` as far as it goes, up to `end`, and returns where it
// stopped. `complete` tells whether everything before that point is a whole number: at least
// one character after the sign, and an exponent letter followed by its digits. The token is
// valid when it is complete and ends there.
inline const char* WalkNumber(const char* i, const char* end, NumberParts& parts, bool& complete) {
  complete = false;
  if (i != end && (*i == '+' || *i == '-')) {
    parts.negative = *i == '-';
    ++i;
  }
  const char* after_sign = i;
  parts.mantissa_start = i;
  std::uint64_t whole = 0;
  int digits = 0;
  for (; i != end && IsDigit(*i); ++i, ++digits) {
    if (digits < kExactDigits) whole = whole * 10 + static_cast<unsigned>(*i - '0');
  }
  if (i != end && *i == '.') {
    int integer_digits = digits;
    for (++i; i != end && IsDigit(*i); ++i, ++digits) {
      if (digits < kExactDigits) whole = whole * 10 + static_cast<unsigned>(*i - '0');
    }
    parts.fraction_digits = digits - integer_digits;
  }
  parts.first_digits = whole;
  parts.digits = digits;
  parts.mantissa_end = i;
  if (i != end && (*i == 'E' || *i == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i != end && (*i == '+' || *i == '-')) {
      exponent_negative = *i == '-';
      ++i;
    }
    if (i == end || !IsDigit(*i)) return i;
    std::int64_t exponent = 0;
    for (; i != end && IsDigit(*i); ++i) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (*i - '0');
    }
    parts.exponent = exponent_negative ? -exponent : exponent;
  }
  complete = i != after_sign;
  return i;
}

// The mantissa of a token with more than nineteen digits: the first nineteen as a whole
// number, then each further digit in rounded extended steps.
[[gnu::noinline]] Extended LongMantissa(const NumberParts& parts) {
  Extended value = extended::FromUnsigned(parts.first_digits);
  int seen = 0;
  for (const char* i = parts.mantissa_start; i != parts.mantissa_end; ++i) {
    if (!IsDigit(*i) || seen++ < kExactDigits) continue;
    value = value * kTen;
    value = value + static_cast<double>(*i - '0');
  }
  return value;
}

// The value of a valid token. Only here can the scaling overflow, so an invalid token never
// reaches it. The value lies below 10^(digits + scale), so up to kLargestSafeMagnitude no
// factor can overflow; past it a token of at most 64 characters with a digit other than 0
// lies far beyond the double range, and kInfinityBeyond gives infinity there instead.
constexpr std::int64_t kLargestSafeMagnitude = 4932;  // 10^4932 < the largest extended value

inline Extended ValueOf(const NumberParts& parts, Overflow overflow) {
  std::int64_t scale = parts.exponent - parts.fraction_digits;
  bool may_overflow = parts.digits + scale > kLargestSafeMagnitude &&
                      (parts.first_digits != 0 || parts.digits > kExactDigits);
  Extended value;
  if (scale >= kScaleLimit || (overflow == Overflow::kInfinityBeyond && may_overflow)) {
    value = extended::Infinity();
  } else if (scale <= -kScaleLimit) {
    value = 0.0;
  } else {
    value = parts.digits <= kExactDigits ? extended::FromUnsigned(parts.first_digits)
                                         : LongMantissa(parts);
    // Below 32 the scale takes the first factor alone; the others are 1.
    if (scale < 0 && scale > -kSmallPowerCount) {
      value /= kSmallPowers[-scale];
    } else if (scale > 0 && scale < kSmallPowerCount) {
      value *= kSmallPowers[scale];
    } else if (scale != 0) {
      value = ScaleByPowerOfTen(value, static_cast<int>(scale));
    }
  }
  return parts.negative ? -value : value;
}

// Where a token that has reached `from` in `bytes` ends: at the first byte of 32 or less, or
// after its 64th byte.
std::size_t TokenEnd(std::string_view bytes, std::size_t from) {
  std::size_t limit = std::min(bytes.size(), kLongestToken);
  while (from<limit&& static_cast<unsigned char>(bytes[from])> kLastBlank) ++from;
  return from;
}

// Takes the next token, block by block, into `spill`, leaving the byte that ends it unread.
[[gnu::noinline]] std::string_view GatherToken(InputSource& source, char (&spill)[kLongestToken]) {
  std::size_t length = 0;
  for (;;) {
    std::string_view waiting = WaitingBytes(source).substr(0, kLongestToken - length);
    std::size_t end = TokenEnd(waiting, 0);
    if (end != 0) std::memcpy(spill + length, waiting.data(), end);
    Consume(source, end);
    length += end;
    if (waiting.empty() || end != waiting.size() || length == kLongestToken) {
      return {spill, length};
    }
  }
}

// After a token of the longest length: consumes the rest of its run of non-blank bytes, if it
// goes on, and says whether it did. A run longer than a token is one invalid token, never a
// number and the start of the next.
bool SwallowRestOfRun(InputSource& source) {
  bool swallowed = false;
  for (;;) {
    std::string_view waiting = WaitingBytes(source);
    std::size_t run = 0;
    while (run != waiting.size() && static_cast<unsigned char>(waiting[run]) > kLastBlank) ++run;
    Consume(source, run);
    swallowed = swallowed || run != 0;
    if (run == 0 || run != waiting.size()) return swallowed;
  }
}

// The conversion of a token [.., end) whose walk stopped at `stopped`.
TokenValue Converted(const char* stopped, const char* end, const NumberParts& parts, bool complete,
                     Overflow overflow) {
  if (!complete || stopped != end) return {0.0, false};
  return {ValueOf(parts, overflow), true};
}

TokenValue Convert(std::string_view token, Overflow overflow) {
  const char* end = token.data() + token.size();
  NumberParts parts;
  bool complete;
  const char* stopped = WalkNumber(token.data(), end, parts, complete);
  return Converted(stopped, end, parts, complete, overflow);
}

// Takes the next token from the source and converts it; at the end of the data (or a failed
// read before any token) a valid 0.
inline TokenValue ReadToken(InputSource& source, Overflow overflow) {
  if (!SkipBlanks(source)) return {0.0, true};
  // Most tokens lie whole in the bytes waiting now: they are walked in place, and the walk of
  // the syntax has then mostly found where the token ends, too.
  std::string_view waiting = WaitingBytes(source);
  const char* start = waiting.data();
  NumberParts parts;
  bool complete;
  const char* stopped =
      WalkNumber(start, start + std::min(waiting.size(), kLongestToken), parts, complete);
  std::size_t end = TokenEnd(waiting, static_cast<std::size_t>(stopped - start));
  bool may_go_on = end == waiting.size() && end < kLongestToken;
  char spill[kLongestToken];
  if (!may_go_on && end < kLongestToken) {
    Consume(source, end);
    return Converted(stopped, start + end, parts, complete, overflow);
  }
  std::string_view token;
  if (!may_go_on) {
    // Looking past a token of the longest length may read on into the buffer it lies in:
    // it is kept first.
    std::memcpy(spill, start, end);
    Consume(source, end);
    token = {spill, end};
  } else {
    token = GatherToken(source, spill);
  }
  if (token.size() == kLongestToken && SwallowRestOfRun(source)) return {0.0, false};
  return Convert(token, overflow);
}

}  // namespace

TokenValue ConvertToken(std::string_view token) {
  return Convert(token, Overflow::kFaults);
}

NumberRead ReadNumber(InputSource& source, Overflow overflow) {
  const std::uint32_t failures_before = source.Failures().count;
  TokenValue token = ReadToken(source, overflow);
  // Any failed read of the source came before the bad number is known: 106 is the later code.
  if (!token.valid) {
    RecordIoError(kErrorBadNumber);
    return {0.0, kErrorBadNumber};
  }
  SourceFailures failures = source.Failures();
  return {token.value, failures.count != failures_before ? failures.last_code : 0};
}

}  // namespace console
