// Fuzz target: the number reader on arbitrary bytes.
//
// The first byte sets how many bytes standard input hands over a fetch (0: a whole block),
// the rest is standard input, read number after number to its end. The whole input is also
// converted as one token, which reaches lengths and bytes a read token never has.
//
// For every token the target checks, against models written here and sharing nothing with
// the reader:
// - the reader takes exactly the token a plain scan predicts (blanks and line ends skipped,
//   at most 64 characters, the delimiter left unread; a longer run is consumed whole and
//   sets code 106) and returns 0 with no code at the end;
// - the error the reader returns is the code it leaves pending for the line;
// - code 106 is set exactly for the tokens a table-driven state machine rejects;
// - a valid token's value equals, bit for bit, the conversion redone in MPFR with a 64-bit
//   significand and the extended exponent range (subnormals included): digits accumulated
//   as ten times plus digit, then scaled by correctly rounded powers of ten;
// - the conversion never raises an invalid operation or a division by zero, and raises
//   overflow exactly when the model's scaling overflows. Traps stay off here, so an overflow
//   shows as the flag instead of stopping the process.
#include <fenv.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr std::size_t kLongestToken = 64;
constexpr unsigned char kEnd = 26;
constexpr int kNoScaleLimit = 5120;

bool IsBlank(unsigned char c) {
  return c <= 32 && c != kEnd;
}

// --- The syntax as a state machine --------------------------------------------------------

enum State : unsigned char {
  kStart,
  kAfterSign,
  kIntegerDigits,
  kFraction,  // after the point, with or without digits
  kExponentLetter,
  kExponentSign,
  kExponentDigits,
  kRejected,
};
enum CharacterClass : unsigned char { kSign, kDigit, kPoint, kLetterE, kOther };

constexpr State kTransitions[kRejected][5] = {
    //            sign            digit            point      E                other
    /* start    */ {kAfterSign, kIntegerDigits, kFraction, kExponentLetter, kRejected},
    /* sign     */ {kRejected, kIntegerDigits, kFraction, kExponentLetter, kRejected},
    /* integer  */ {kRejected, kIntegerDigits, kFraction, kExponentLetter, kRejected},
    /* fraction */ {kRejected, kFraction, kRejected, kExponentLetter, kRejected},
    /* E        */ {kExponentSign, kExponentDigits, kRejected, kRejected, kRejected},
    /* E sign   */ {kRejected, kExponentDigits, kRejected, kRejected, kRejected},
    /* exponent */ {kRejected, kExponentDigits, kRejected, kRejected, kRejected},
};

CharacterClass ClassOf(unsigned char c) {
  switch (c) {
    case '+':
    case '-':
      return kSign;
    case '.':
      return kPoint;
    case 'E':
    case 'e':
      return kLetterE;
    default:
      return (c >= '0' && c <= '9') ? kDigit : kOther;
  }
}

bool MatchesSyntax(std::string_view token) {
  State state = kStart;
  for (unsigned char c : token) {
    state = kTransitions[state][ClassOf(c)];
    if (state == kRejected) return false;
  }
  return state == kIntegerDigits || state == kFraction || state == kExponentDigits;
}

// --- The conversion in MPFR ---------------------------------------------------------------

// MPFR numbers that behave like x87 registers: 64-bit significand, round to nearest, and the
// extended exponent range with gradual underflow down to 2^-16445.
class ExtendedModel {
 public:
  ExtendedModel() {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_init2(value_, 64);
    for (int i = 0; i < 32; ++i) InitPower(small_[i], i);
    for (int i = 0; i < 16; ++i) InitPower(medium_[i], 32 * i);
    for (int i = 0; i < 10; ++i) InitPower(large_[i], 512 * i);
  }

  struct Result {
    long double value;
    bool overflowed;
  };

  // The value of a valid token, or nothing when its exponent does not fit 32 bits (that
  // value is the reader's own choice).
  std::optional<Result> Convert(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
    mpfr_clear_flags();
    mpfr_set_zero(value_, 1);
    std::int64_t fraction_digits = 0;
    bool in_fraction = false;
    for (; i < token.size() && token[i] != 'E' && token[i] != 'e'; ++i) {
      if (token[i] == '.') {
        in_fraction = true;
        continue;
      }
      Round(mpfr_mul_ui(value_, value_, 10, MPFR_RNDN));
      Round(mpfr_add_ui(value_, value_, static_cast<unsigned>(token[i] - '0'), MPFR_RNDN));
      if (in_fraction) ++fraction_digits;
    }
    std::int64_t exponent = 0;
    if (i < token.size()) {
      bool exponent_negative = token[++i] == '-';
      if (token[i] == '+' || token[i] == '-') ++i;
      for (; i < token.size(); ++i) {
        exponent = exponent * 10 + (token[i] - '0');
        if (exponent > INT32_MAX) return std::nullopt;
      }
      if (exponent_negative) exponent = -exponent;
    }
    std::int64_t n = exponent - fraction_digits;
    if (n >= kNoScaleLimit) {
      mpfr_set_inf(value_, 1);
    } else if (n <= -kNoScaleLimit) {
      mpfr_set_zero(value_, 1);
    } else if (n != 0) {
      unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
      Scale(small_[m % 32], n > 0);
      if ((m / 32) % 16 != 0) Scale(medium_[(m / 32) % 16], n > 0);
      if (m / 512 != 0) Scale(large_[m / 512], n > 0);
    }
    if (negative) mpfr_neg(value_, value_, MPFR_RNDN);
    return Result{mpfr_get_ld(value_, MPFR_RNDN), mpfr_overflow_p() != 0};
  }

 private:
  void Round(int ternary) { mpfr_subnormalize(value_, ternary, MPFR_RNDN); }

  void Scale(const mpfr_t factor, bool multiply) {
    Round(multiply ? mpfr_mul(value_, value_, factor, MPFR_RNDN)
                   : mpfr_div(value_, value_, factor, MPFR_RNDN));
  }

  // The exact power of ten rounded once to 64 bits.
  static void InitPower(mpfr_t power, unsigned long exponent) {
    mpfr_init2(power, 64);
    mpfr_ui_pow_ui(power, 10, exponent, MPFR_RNDN);
  }

  mpfr_t value_;
  mpfr_t small_[32];
  mpfr_t medium_[16];
  mpfr_t large_[10];
};

ExtendedModel& Model() {
  static ExtendedModel model;
  return model;
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

struct RaisedFlags {
  bool overflow;
  bool invalid_or_division;
};

RaisedFlags TakeFlags() {
  RaisedFlags flags{fetestexcept(FE_OVERFLOW) != 0, fetestexcept(FE_INVALID | FE_DIVBYZERO) != 0};
  feclearexcept(FE_ALL_EXCEPT);
  return flags;
}

// Everything one converted token must satisfy; `accepted` is the reader's verdict.
void CheckConversion(std::string_view token, long double value, bool accepted, RaisedFlags raised) {
  bool valid = MatchesSyntax(token);
  FUZZ_CHECK(accepted == valid, token);
  FUZZ_CHECK(!raised.invalid_or_division, token);
  if (!valid) {
    FUZZ_CHECK(!raised.overflow, token);  // a trap would turn the 106 into a 205
    return;
  }
  std::optional<ExtendedModel::Result> expected = Model().Convert(token);
  if (!expected) return;
  FUZZ_CHECK(SameBits(value, expected->value), token);
  FUZZ_CHECK(raised.overflow == expected->overflowed, token);
}

void CheckWholeInputAsToken(std::string_view bytes) {
  feclearexcept(FE_ALL_EXCEPT);
  console::TokenValue converted = console::ConvertToken(bytes);
  RaisedFlags raised = TakeFlags();
  CheckConversion(bytes, converted.value, converted.valid, raised);
}

void CheckReadingStream(std::string_view bytes, std::int32_t piece) {
  platform::memory::Reset();
  platform::memory::SetStandardInput(bytes, piece);
  console::InputSource& input = console::StandardInput;
  input = console::InputSource::ForStandardInput();
  console::TakeIoError();

  std::size_t at = 0;
  auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (;;) {
    while (at < bytes.size() && IsBlank(byte_at(at))) ++at;
    if (at == bytes.size() || byte_at(at) == kEnd) break;
    std::size_t start = at;
    while (at < bytes.size() && at - start < kLongestToken && byte_at(at) > 32) ++at;
    bool overlong = at < bytes.size() && byte_at(at) > 32;
    while (at < bytes.size() && byte_at(at) > 32) ++at;
    std::string_view token = bytes.substr(start, at - start);

    feclearexcept(FE_ALL_EXCEPT);
    console::NumberRead read = console::ReadNumber(input);
    long double value = read.value;
    RaisedFlags raised = TakeFlags();
    std::int32_t code = console::TakeIoError();
    FUZZ_CHECK(code == 0 || code == console::kErrorBadNumber, token);
    FUZZ_CHECK(read.error == code, token);  // the outcome returned is the code left for the line
    if (overlong) {
      FUZZ_CHECK(code == console::kErrorBadNumber, token);
    } else {
      CheckConversion(token, value, code == 0, raised);
    }

    // The reader stopped right after the token: the next byte is still there to read.
    unsigned char next = console::ReadCharacter(input);
    FUZZ_CHECK(next == (at < bytes.size() ? byte_at(at) : kEnd), token);
    if (next != kEnd) console::PutBack(input);
  }
  // At the end: 0, no code, and the end stays in place however often it is asked.
  for (int i = 0; i < 2; ++i) {
    console::NumberRead read = console::ReadNumber(input);
    long double value = read.value;
    FUZZ_CHECK(value == 0.0L && !std::signbit(value), bytes.substr(at));
    FUZZ_CHECK(read.error == 0 && console::TakeIoError() == 0, bytes.substr(at));
  }
  FUZZ_CHECK(console::ReadCharacter(input) == kEnd, bytes.substr(at));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckWholeInputAsToken(bytes);
  if (size > 0) CheckReadingStream(bytes.substr(1), data[0] & 0x7F);
  return 0;
}
