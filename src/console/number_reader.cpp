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
// Mantissa digits are accumulated as ten times the total plus the digit, each step rounded
// to 64 bits. While the total stays below 2^64 every step is exact, so whole-number
// arithmetic gives the same bits faster; any nineteen digits stay below 2^64.
constexpr int kExactDigits = 19;
constexpr int kSmallPowerCount = 32;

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
[[gnu::noinline]] long double LongMantissa(const NumberParts& parts) {
  long double value = static_cast<long double>(parts.first_digits);
  int seen = 0;
  for (const char* i = parts.mantissa_start; i != parts.mantissa_end; ++i) {
    if (!IsDigit(*i) || seen++ < kExactDigits) continue;
    value = value * 10.0L;
    value = value + static_cast<long double>(*i - '0');
  }
  return value;
}

// The value of a valid token. Only here can the scaling overflow, so an invalid token never
// reaches it.
inline long double ValueOf(const NumberParts& parts) {
  std::int64_t scale = parts.exponent - parts.fraction_digits;
  long double value;
  if (scale >= kScaleLimit) {
    value = std::numeric_limits<long double>::infinity();
  } else if (scale <= -kScaleLimit) {
    value = 0.0L;
  } else {
    value = parts.digits <= kExactDigits ? static_cast<long double>(parts.first_digits)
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

// The number ReadNumber returns for the token [start, end) that the walk stopped in at
// `stopped`.
long double TokenResult(const char* stopped, const char* end, const NumberParts& parts,
                        bool complete) {
  if (!complete || stopped != end) {
    RecordIoError(kErrorBadNumber);
    return 0.0L;
  }
  return ValueOf(parts);
}

// The common case, done on the block in place: the source is open and the next token lies
// whole in the bytes already fetched, ended by a blank, a line end or the end of the data
// in the same block, or by its 64th character. The syntax walk itself finds the end of a
// valid token. The source is left as ReadCharacter and PutBack would have left it. Returns
// false, having consumed at most blanks, otherwise.
bool ReadNumberInBlock(InputSource& source, long double& value) {
  if (!source.open || source.ended) return false;
  const char* block = reinterpret_cast<const char*>(source.block);
  const char* block_end = block + source.count;
  const char* at = block + source.position;
  while (at != block_end && static_cast<unsigned char>(*at) <= kLastBlank && *at != kEndOfData) {
    ++at;
  }
  source.position = static_cast<std::int32_t>(at - block);
  if (at == block_end || *at == kEndOfData) return false;

  const char* start = at;
  const char* limit = block_end - start > kLongestToken ? start + kLongestToken : block_end;
  NumberParts parts;
  bool complete;
  const char* stopped = WalkNumber(start, limit, parts, complete);
  const char* end = stopped;
  while (end != limit && static_cast<unsigned char>(*end) > kLastBlank) ++end;
  if (end == block_end && end - start < kLongestToken) return false;  // may go on

  source.position = static_cast<std::int32_t>(end - block);
  if (end != block_end && *end == kEndOfData) source.ended = true;
  value = TokenResult(stopped, end, parts, complete);
  return true;
}

}  // namespace

TokenValue ConvertToken(std::string_view token) {
  const char* end = token.data() + token.size();
  NumberParts parts;
  bool complete;
  const char* stopped = WalkNumber(token.data(), end, parts, complete);
  if (!complete || stopped != end) return {0.0L, false};
  return {ValueOf(parts), true};
}

long double ReadNumber(InputSource& source) {
  long double value;
  if (ReadNumberInBlock(source, value)) return value;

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
  NumberParts parts;
  bool complete;
  const char* stopped = WalkNumber(token, token + length, parts, complete);
  return TokenResult(stopped, token + length, parts, complete);
}

}  // namespace console
