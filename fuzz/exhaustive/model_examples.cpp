/*
 * Checks the exact writer and reader models against fixed examples of what the rules require,
 * before any sweep relies on them. For each writer example, the model's digit string and Layout
 * are turned into a padded field and compared with the expected text. For each reader example, the
 * token's validity is compared first, and for a valid token the value's bits and the overflow flag
 * are compared too. Every mismatch is printed to stderr, and checking goes on through the rest of
 * the table, so one run lists every disagreement; the result is true only when none was found.
 */
#include "model_examples.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "sweep.h"

namespace exhaustive {
namespace {

// The expected text in written is the whole field, leading spaces from the width included, and it
// may be longer than width when the number needs more room.
struct WriterExample {
  double value;
  int width;
  int decimals;
  const char* written;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const WriterExample kWriterExamples[] = {
    {2.5, 0, 0, "3"},
    {-2.5, 0, 0, "-3"},
    {0.5, 0, 0, "1"},
    {0.0005, 10, 3, "     0.001"},
    {-0.0005, 10, 3, "    -0.001"},
    {-0.0004, 10, 3, "    -0.000"},
    {-0.0, 10, 3, "    -0.000"},
    {0.0, 10, 3, "     0.000"},
    {0.0625, 10, 3, "     0.063"},
    {0x1.fffffffffffffp-5, 10, 3, "     0.062"},  // the largest double below 0.0625
    {0x1.9999999999999p-7, 10, 3, "     0.013"},  // the largest double below 0.0125
    {2.675, 0, 2, "2.67"},
    {9.9996, 10, 3, "    10.000"},
    {3.14159, 6, 3, " 3.142"},
    {123.4567, 6, 3, "123.457"},
    {999.9995, 6, 3, "1000.000"},
    {1e20, 10, 3, "100000000000000000000.000"},
    {0x1p60, 10, 3, "1152921504606846980.000"},
    {0x1.4p63, 10, 3, "11529215046068469760.000"},
    {0x1p120, 10, 3, " 1.3E+0036"},
    {0x1p120, 6, 3, " 1.3E+0036"},
    // The largest double below 2^120: still fixed, 37 digits, 19 of them from the string.
    {0x1.fffffffffffffp119, 0, 0, "1329227995784915725000000000000000000"},
    {1e37, 10, 3, " 1.0E+0037"},
    {-1e37, 10, 3, "-1.0E+0037"},
    {1.59e38, 10, 3, " 1.5E+0038"},
    {1.96e38, 10, 3, " 2.0E+0038"},
    {kInfinity, 10, 3, "      +Inf"},
    {-kInfinity, 10, 3, "      -Inf"},
    {std::numeric_limits<double>::quiet_NaN(), 10, 3, "       Nan"},
    {kInfinity, 3, 3, "+Inf"},
};

// The value and overflowed fields are compared only when valid is true; for an invalid token only
// the validity itself is checked.
struct ReaderExample {
  const char* token;
  bool valid;
  long double value;  // for a valid token
  bool overflowed;
};

constexpr long double kExtendedInfinity = std::numeric_limits<long double>::infinity();

const ReaderExample kReaderExamples[] = {
    {"12", true, 12.0L, false},
    {"+3.5", true, 3.5L, false},
    {"-.25", true, -0.25L, false},
    {"5.", true, 5.0L, false},
    {"1e3", true, 1000.0L, false},
    {"2.5E-2", true, 0.025L, false},  // 25 / 10^3, one correctly rounded division
    {".", true, 0.0L, false},
    {"-.", true, -0.0L, false},
    {"E5", true, 0.0L, false},
    {".e3", true, 0.0L, false},
    {"-0", true, -0.0L, false},
    {"1e-5120", true, 0.0L, false},
    {"1e5120", true, kExtendedInfinity, false},
    {"0e5120", true, kExtendedInfinity, false},
    {"-1e9999", true, -kExtendedInfinity, false},
    {"1e5000", true, kExtendedInfinity, true},
    {"-", false, 0, false},
    {"+", false, 0, false},
    {"1e", false, 0, false},
    {"1e+", false, 0, false},
    {"12abc", false, 0, false},
    {"1,5", false, 0, false},
    {"1.5.", false, 0, false},
    {"1e5e", false, 0, false},
    {"+-1", false, 0, false},
    {"1e1.5", false, 0, false},
};

// Only the first 10 bytes are compared, the x87 significand and sign-exponent, so padding bytes of
// a wider long double never count, and unlike == a zero of the wrong sign is caught.
bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

}  // namespace

// Pads on the left with width minus length spaces and never cuts, so "0.001" in width 10 gets 5
// spaces; out must hold the larger of the two.
char* PutField(const ModelText& text, int width, char* out) {
  for (int i = text.length; i < width; ++i) *out++ = ' ';
  std::memcpy(out, text.bytes, static_cast<std::size_t>(text.length));
  return out + text.length;
}

bool WriterModelMatchesExamples(RealWriterModel& model) {
  bool all = true;
  for (const WriterExample& example : kWriterExamples) {
    DigitString string;
    // Infinity and NaN have no digits, so Layout gets an empty DigitString for them.
    if (std::isfinite(example.value)) string = model.Digits(example.value);
    ModelText text;
    RealWriterModel::Layout(example.value, string, example.width, example.decimals, text);
    char field[600];
    std::string_view written(
        field, static_cast<std::size_t>(PutField(text, example.width, field) - field));
    if (written != example.written) {
      std::fprintf(stderr, "writer model: %a in %d with %d decimals gives ", example.value,
                   example.width, example.decimals);
      PrintEscaped(stderr, written);
      std::fputs(", the rules say ", stderr);
      PrintEscaped(stderr, example.written);
      std::fputc('\n', stderr);
      all = false;
    }
  }
  return all;
}

bool ReaderModelMatchesExamples(NumberReaderModel& model) {
  bool all = true;
  for (const ReaderExample& example : kReaderExamples) {
    bool valid = model.Convert(example.token);
    bool right = valid == example.valid;
    if (right && valid) {
      // The model's 64-bit MPFR value is converted to long double to nearest before its bits are
      // compared with the example's.
      right = SameBits(mpfr_get_ld(model.value(), MPFR_RNDN), example.value) &&
              model.overflowed() == example.overflowed;
    }
    if (!right) {
      std::fprintf(stderr, "reader model: \"%s\" gives %s", example.token,
                   valid ? "a valid token " : "an invalid token");
      if (valid) {
        std::fprintf(stderr, "%La%s", mpfr_get_ld(model.value(), MPFR_RNDN),
                     model.overflowed() ? " with overflow" : "");
      }
      std::fputc('\n', stderr);
      all = false;
    }
  }
  return all;
}

}  // namespace exhaustive
