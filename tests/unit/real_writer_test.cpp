#include "console/real_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "extended/as_long_double.h"
#include "extended/extended.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoTo120 = 0x1p120;
const double kLargestBelowTwoTo120 = std::nextafter(kTwoTo120, 0.0);

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

struct Field {
  double value;
  std::int32_t width;
  std::int32_t decimals;
  std::string written;  // leading blanks included
};

// Everything WriteReal hands to a block-mode standard output for one field, on a freshly
// reset console.
class RealWriterTest : public MemoryConsoleTest {
 protected:
  static std::string Written(double value, std::int32_t width, std::int32_t decimals) {
    ResetConsole();
    platform::memory::SetStandardOutput(platform::HandleKind::kDisk);
    console::WriteReal(value, width, decimals);
    console::CloseStandardOutput();
    EXPECT_EQ(console::TakeIoError(), 0);
    return platform::memory::Written();
  }

  static void ExpectFields(const std::vector<Field>& fields) {
    for (const Field& field : fields) {
      SCOPED_TRACE(::testing::Message() << std::hexfloat << field.value << " width " << field.width
                                        << " decimals " << field.decimals);
      EXPECT_EQ(Written(field.value, field.width, field.decimals), field.written);
    }
  }
};

TEST_F(RealWriterTest, WorkedExamples) {
  ExpectFields({
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {0.5, 0, 0, "1"},
      {0.0005, 10, 3, Blanks(5) + "0.001"},
      {-0.0005, 10, 3, Blanks(4) + "-0.001"},
      {-0.0004, 10, 3, Blanks(4) + "-0.000"},
      {-0.0, 10, 3, Blanks(4) + "-0.000"},
      {0.0, 10, 3, Blanks(5) + "0.000"},
      {0.0625, 10, 3, Blanks(5) + "0.063"},
      {std::nextafter(0.0625, 0.0), 10, 3, Blanks(5) + "0.062"},
      {std::nextafter(0.0125, 0.0), 10, 3, Blanks(5) + "0.013"},
      {2.675, 0, 2, "2.67"},
      {9.9996, 10, 3, Blanks(4) + "10.000"},
      {3.14159, 6, 3, " 3.142"},
      {123.4567, 6, 3, "123.457"},
      {999.9995, 6, 3, "1000.000"},
      {1e20, 10, 3, "100000000000000000000.000"},
      {0x1p60, 10, 3, "1152921504606846980.000"},
      {1.25 * 0x1p63, 10, 3, "11529215046068469760.000"},
      {kTwoTo120, 10, 3, " 1.3E+0036"},
      {kTwoTo120, 6, 3, " 1.3E+0036"},
      {1e37, 10, 3, " 1.0E+0037"},
      {-1e37, 10, 3, "-1.0E+0037"},
      {kInfinity, 10, 3, Blanks(6) + "+Inf"},
      {kNan, 10, 3, Blanks(7) + "Nan"},
      {kInfinity, 3, 3, "+Inf"},
  });
}

TEST_F(RealWriterTest, SpecialValuesIgnoreDecimalsAndNeverShowTheSignOfANan) {
  ExpectFields({
      {-kInfinity, 10, 3, Blanks(6) + "-Inf"},
      {-kInfinity, 0, 200, "-Inf"},
      {-kNan, 10, 3, Blanks(7) + "Nan"},
      {-kNan, 0, 0, "Nan"},
  });
}

// The exponent form keeps n = width - 8 places (2 to 18) and rounds on d(n+1) even when a
// leading 1 has taken one of the places, so its last shown digit is then not rounded.
TEST_F(RealWriterTest, ExponentFormFollowsTheWidthAndItsRoundingQuirk) {
  const std::string eighteen_places = " 1.32922799578491587E+0036";
  ExpectFields({
      {1.59e38, 10, 3, " 1.5E+0038"},
      {1.96e38, 10, 3, " 2.0E+0038"},
      {9.96e37, 10, 3, " 1.0E+0038"},  // the carry reaches L and the exponent grows
      {-kTwoTo120, 10, 3, "-1.3E+0036"},
      {kTwoTo120, 0, 3, " 1.3E+0036"},
      {kTwoTo120, 11, 3, " 1.33E+0036"},
      {kTwoTo120, 26, 3, eighteen_places},
      {kTwoTo120, 40, 3, Blanks(14) + eighteen_places},
      {kTwoTo120, 255, 3, Blanks(229) + eighteen_places},
      {kTwoTo120, 300, 3, Blanks(274) + eighteen_places},
      {std::numeric_limits<double>::max(), 26, 0, " 1.79769313486231571E+0308"},
  });
}

TEST_F(RealWriterTest, LongestTextsAndWideFields) {
  const std::string largest_fixed = "1329227995784915725" + std::string(18, '0');  // 37 digits
  const std::string most_decimals = std::string(216, '0');
  ExpectFields({
      // 18 digits from the digit string, then zeros: 255 characters with the sign.
      {-kLargestBelowTwoTo120, 0, 216, "-" + largest_fixed + "." + most_decimals},
      {-kLargestBelowTwoTo120, 300, 216, Blanks(45) + "-" + largest_fixed + "." + most_decimals},
      {kLargestBelowTwoTo120, 0, 0, largest_fixed},
      // More than 216 decimals count as 216.
      {1.5, 0, 300, "1.5" + std::string(215, '0')},
      {-0.0, 0, 217, "-0." + most_decimals},
      // Fields whose blanks go out with the text and fields with more blanks than that.
      {0.5, 37, 3, Blanks(32) + "0.500"},
      {0.5, 38, 3, Blanks(33) + "0.500"},
      {-0.5, 200, 0, Blanks(198) + "-1"},
  });
}

TEST_F(RealWriterTest, RoundingCarriesThroughEveryPositionIntoTheLeadingOne) {
  ExpectFields({
      {9.5, 0, 0, "10"},
      {99.95, 0, 1, "100.0"},  // 99.9500000000000028..., d(t+1) is 5
      {0.9996, 0, 3, "1.000"},
      {-9.99999999999999, 0, 3, "-10.000"},
      {15.999999999999996, 0, 14, "16.00000000000000"},
      {1.0000000000000002, 0, 17, "1.00000000000000022"},
  });
}

TEST_F(RealWriterTest, FormatRealGivesTheTextWithoutTheFieldBlanks) {
  char text[console::kLongestRealText];
  std::int32_t length = console::FormatReal(-12.5, 10, 3, text);
  EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(length)), "-12.500");
  length = console::FormatReal(kTwoTo120, 10, 3, text);
  EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(length)), " 1.3E+0036");
}

// Text written by the program and read back by the program. The digit string keeps 18
// digits from the scaled value, but only down to the 17th place after the point, so the
// property depends on the magnitude:
// - from 2^-4 upwards, 17 decimals show every digit the string holds and the error of the
//   text is at most half a unit of the 17th place (5e-18) or of the 18th significant digit;
//   below 2^120 that is under half a double step (2^-57 at 2^-4, about 6.9e-18 relative to
//   it), and the reading adds only extended-precision errors, so the same double comes back;
// - from 2^120 upwards the exponent form shows 18 significant digits in a width of 26 or
//   more, and the same holds;
// - below 2^-4 a double step (2^-57 and less) is finer than the 17th place, and subnormals
//   print as zero, so the text cannot pin the double down; there the check is only that the
//   text is the value rounded to 17 places.
constexpr std::int32_t kEighteenDigitWidth = 26;
constexpr std::int32_t kAllStringDecimals = 17;
constexpr int kRandomValues = 4000;

std::string Text(double value) {
  char text[console::kLongestRealText];
  std::int32_t length = console::FormatReal(value, kEighteenDigitWidth, kAllStringDecimals, text);
  std::string_view written(text, static_cast<std::size_t>(length));
  if (written.front() == ' ') written.remove_prefix(1);  // the sign place of the exponent form
  return std::string(written);
}

// A random double with the biased exponent drawn from [lowest, highest] and random sign and
// fraction: every binary magnitude in the range is equally likely.
double RandomDouble(std::mt19937_64& random, int lowest, int highest) {
  std::uniform_int_distribution<std::uint64_t> exponent(static_cast<std::uint64_t>(lowest),
                                                        static_cast<std::uint64_t>(highest));
  std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFull) | (exponent(random) << 52);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The given values, then kRandomValues random ones with biased exponents in [lowest, highest].
std::vector<double> Sample(std::vector<double> values, std::uint64_t seed, int lowest,
                           int highest) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < kRandomValues; ++i) values.push_back(RandomDouble(random, lowest, highest));
  return values;
}

extended::Extended ReadBack(const std::string& text) {
  console::TokenValue read = console::ConvertToken(text);
  EXPECT_TRUE(read.valid) << text;
  return read.value;
}

TEST(RealWriterRoundTrip, WrittenDigitsReadBackToTheSameDouble) {
  constexpr int kSixteenthExponent = 1023 - 4;  // 2^-4 = 0.0625
  constexpr int kLargestExponent = 2046;
  const std::vector<double> values = Sample(
      {0.0625, -0.0625, 0.1, 1.0 / 3.0, 9.999999999999998, 10.0, 16.0, 2.675, 1e17, 1e18, 1e19,
       1e35, kTwoTo120, -kLargestBelowTwoTo120, 1e308, -std::numeric_limits<double>::max()},
      20240611, kSixteenthExponent, kLargestExponent);
  for (double value : values) {
    std::string text = Text(value);
    double stored = extended::StoreDouble(ReadBack(text));
    ASSERT_EQ(std::memcmp(&stored, &value, sizeof value), 0)
        << std::hexfloat << value << " written as " << text << " read back as " << stored;
  }
}

TEST(RealWriterRoundTrip, SmallMagnitudesAreWrittenToTheNearestSeventeenthPlace) {
  constexpr int kSmallestNormalExponent = 1;
  constexpr int kBelowSixteenthExponent = 1023 - 5;
  constexpr long double kHalfSeventeenthPlace = 5e-18L * (1 + 1e-15L);
  const std::vector<double> values =
      Sample({std::numeric_limits<double>::denorm_min(), 4.9e-18, 5.1e-18, 1e-17, 0.0624999}, 7,
             kSmallestNormalExponent, kBelowSixteenthExponent);
  for (double value : values) {
    std::string text = Text(value);
    EXPECT_LE(
        std::fabs(x87_reference::AsLongDouble(ReadBack(text)) - static_cast<long double>(value)),
        kHalfSeventeenthPlace)
        << std::hexfloat << value << " written as " << text;
  }
}

}  // namespace
