#include "console/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/powers_of_ten.h"
#include "console/runtime_stop.h"
#include "extended/as_long_double.h"
#include "extended/extended.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

using console::kErrorBadNumber;
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr int kEnd = console::kEndOfData;

// The exact bits of an extended value, sign of zero included, in a readable form.
std::string Hex(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

using x87_reference::AsLongDouble;

long double ReadNumber() {
  return AsLongDouble(console::ReadNumber(console::StandardInput));
}
int ReadCharacter() {
  return console::ReadCharacter(console::StandardInput);
}

class NumberReaderTest : public MemoryConsoleTest {};

struct Case {
  std::string input;
  int code;           // pending after one ReadNumber
  long double value;  // bit for bit, when the code is 0
  int next;           // what ReadCharacter gives after it
};

TEST_F(NumberReaderTest, OneNumberItsCodeAndWhatIsLeftUnread) {
  const std::string fifty_eight_zeros(58, '0');
  const std::vector<Case> cases = {
      {"12", 0, 12.0L, kEnd},
      {"12 ", 0, 12.0L, ' '},
      {"1.5\r\n", 0, 1.5L, '\r'},
      {"+3.5", 0, 3.5L, kEnd},
      {"-.25", 0, -0.25L, kEnd},
      {"5.", 0, 5.0L, kEnd},
      {"1e3", 0, 1000.0L, kEnd},
      {"2.5E-2", 0, 0.025L, kEnd},
      {"1E+4\t", 0, 10000.0L, '\t'},
      {"500123.456", 0, 500123.456L, kEnd},
      {"4123456.789", 0, 4123456.789L, kEnd},
      // Blanks are codes 0 to 32 but 26, line ends included; a lone LF is one of them.
      {std::string("  \t\r\n\n\x01\x1f", 8) + std::string(1, '\0') + "7\t", 0, 7.0L, '\t'},
      {"12\x1a", 0, 12.0L, kEnd},
      // No mantissa digit: zero, negative after a minus.
      {".", 0, 0.0L, kEnd},
      {"-.", 0, -0.0L, kEnd},
      {"-0", 0, -0.0L, kEnd},
      {"E5", 0, 0.0L, kEnd},
      {".e3", 0, 0.0L, kEnd},
      {"-E5", 0, -0.0L, kEnd},
      // Scale limits, and exponents too long for 32 bits, which saturate.
      {"1e-5120", 0, 0.0L, kEnd},
      {"-1e-5120", 0, -0.0L, kEnd},
      {"1e5120", 0, kInfinity, kEnd},
      {"0e5120", 0, kInfinity, kEnd},
      {"-1e9999", 0, -kInfinity, kEnd},
      {"1e99999999999", 0, kInfinity, kEnd},
      {"1e-99999999999", 0, 0.0L, kEnd},
      {"1e-4950", 0, 0x3p-16445L, kEnd},  // three times the smallest subnormal
      // Accumulation past 2^64 rounds each step to 64 bits, ties to even.
      {"18446744073709551615", 0, 0xFFFFFFFFFFFFFFFFp0L, kEnd},
      {"18446744073709551617", 0, 0x1p64L, kEnd},
      {"18446744073709551619", 0, 0x8000000000000002p1L, kEnd},
      {"184467440737095516190", 0, 0xA000000000000002p4L, kEnd},
      {"0.000000000000000000000000000001e30", 0, 1.0L, kEnd},
      // A token is at most 64 characters; a longer run is one invalid token, consumed whole.
      {fifty_eight_zeros + "123456", 0, 123456.0L, kEnd},
      {fifty_eight_zeros + "123456 7", 0, 123456.0L, ' '},
      {fifty_eight_zeros + "1234567 8", kErrorBadNumber, 0, ' '},
      {fifty_eight_zeros + "123456" + "789012\r\n", kErrorBadNumber, 0, '\r'},
      {"0." + std::string(62, '0') + "5 7", kErrorBadNumber, 0, ' '},
      // Invalid tokens are consumed whole; the blank after them is not.
      {"-", kErrorBadNumber, 0, kEnd},
      {"+ 5", kErrorBadNumber, 0, ' '},
      {"1e", kErrorBadNumber, 0, kEnd},
      {"1e+ 2", kErrorBadNumber, 0, ' '},
      {"1.5x 9", kErrorBadNumber, 0, ' '},
      {"1,5\r\n", kErrorBadNumber, 0, '\r'},
      {"inf", kErrorBadNumber, 0, kEnd},
      {"nan", kErrorBadNumber, 0, kEnd},
      {"12abc 1", kErrorBadNumber, 0, ' '},
      {"1..2", kErrorBadNumber, 0, kEnd},
      {"1e2.5", kErrorBadNumber, 0, kEnd},
      {"1e5e5", kErrorBadNumber, 0, kEnd},
      {"--1", kErrorBadNumber, 0, kEnd},
      {"0x10", kErrorBadNumber, 0, kEnd},
      {"e", kErrorBadNumber, 0, kEnd},
      {std::string(70, 'x') + " y", kErrorBadNumber, 0, ' '},
      // The end of the data before any token: 0, no code, and the end stays.
      {"", 0, 0.0L, kEnd},
      {" \r\n\t ", 0, 0.0L, kEnd},
      {std::string(" \x1a", 2) + "5", 0, 0.0L, kEnd},
  };
  // Once on a source not yet opened, once on one whose first block is already fetched.
  for (bool fetched_first : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.input) + (fetched_first ? " fetched first" : ""));
      ResetConsole();
      platform::memory::SetStandardInput(c.input);
      if (fetched_first) console::AtEnd(console::StandardInput);
      long double value = ReadNumber();
      EXPECT_EQ(console::TakeIoError(), c.code);
      if (c.code == 0) {
        EXPECT_EQ(Hex(value), Hex(c.value));
      }
      EXPECT_EQ(ReadCharacter(), c.next);
    }
  }
}

// A reader that refuses numbers beyond the double range itself gets infinity where the
// scaling would overflow the extended range; every value short of that is the usual one.
TEST_F(NumberReaderTest, OverflowCanGiveInfinityInsteadOfTheFault) {
  const struct {
    const char* input;
    int infinity;  // +1 or -1: that infinity; 0: the value the usual reading gives
  } cases[] = {
      {"1e5000", 1},     {"-1e4999", -1},
      {"0.001e4935", 1}, {"1e4932", 1},  // fits the extended range, but lies far beyond a double's
      {"1e400", 0},      {"9e4931", 0},
      {"0e5000", 0},     {"1e-5000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ResetConsole();
    platform::memory::SetStandardInput(std::string(c.input) + " " + c.input);
    long double usual = c.infinity != 0 ? c.infinity * kInfinity : ReadNumber();
    long double value = AsLongDouble(
        console::ReadNumber(console::StandardInput, console::Overflow::kInfinityBeyond));
    EXPECT_EQ(console::TakeIoError(), 0);
    EXPECT_EQ(Hex(value), Hex(usual));
  }
}

// A run longer than a token is consumed whole wherever the blocks and fetches part it, and
// the number after it is read as itself.
TEST_F(NumberReaderTest, OverlongRunIsOneInvalidTokenAcrossFetches) {
  for (std::size_t lead : {0, 1, 60, 63, 64, 65, 127, 128}) {
    for (std::int32_t piece : {0, 1, 7}) {
      SCOPED_TRACE("lead " + std::to_string(lead) + ", piece " + std::to_string(piece));
      ResetConsole();
      platform::memory::SetStandardInput(std::string(lead, ' ') + std::string(200, '1') + " 42\r\n",
                                         piece);
      ReadNumber();
      EXPECT_EQ(console::TakeIoError(), kErrorBadNumber);
      EXPECT_EQ(ReadNumber(), 42.0L);
      EXPECT_EQ(console::TakeIoError(), 0);
    }
  }
}

TEST_F(NumberReaderTest, ASecondNumberComesFromTheNextLine) {
  platform::memory::SetStandardInput("10\r\n20 30\r\n");
  EXPECT_EQ(ReadNumber(), 10.0L);
  EXPECT_EQ(ReadNumber(), 20.0L);
  console::SkipLine(console::StandardInput);
  EXPECT_EQ(ReadCharacter(), kEnd);
}

TEST_F(NumberReaderTest, ASignPartedFromItsDigitsFailsAndTheDigitsComeNext) {
  platform::memory::SetStandardInput("- 5\r\n");
  ReadNumber();
  EXPECT_EQ(console::TakeIoError(), kErrorBadNumber);
  EXPECT_EQ(ReadNumber(), 5.0L);
  EXPECT_EQ(console::TakeIoError(), 0);
}

TEST_F(NumberReaderTest, APendingCodeSurvivesLaterReads) {
  platform::memory::SetStandardInput("x\r\n5 rest\r\nnext");
  ReadNumber();
  EXPECT_EQ(ReadNumber(), 5.0L);
  console::SkipLine(console::StandardInput);
  EXPECT_EQ(console::TakeIoError(), kErrorBadNumber);
  EXPECT_EQ(ReadCharacter(), 'n');
}

TEST_F(NumberReaderTest, TheEndGivesZeroWithNoCodeEveryTime) {
  platform::memory::SetStandardInput("  1\r\n");
  EXPECT_EQ(ReadNumber(), 1.0L);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Hex(ReadNumber()), Hex(0.0L));
    EXPECT_EQ(console::TakeIoError(), 0);
  }
  EXPECT_EQ(ReadCharacter(), kEnd);
}

TEST_F(NumberReaderTest, AFailedFetchGivesZeroAndItsCode) {
  constexpr std::int32_t kFetchError = 1117;
  platform::memory::SetStandardInput(" ", 0, kFetchError);
  EXPECT_EQ(Hex(ReadNumber()), Hex(0.0L));
  EXPECT_EQ(console::TakeIoError(), kFetchError);
}

// Tokens split across fetched blocks, down to one byte a fetch, read exactly as when the
// whole input arrives in one piece.
TEST_F(NumberReaderTest, FetchSizesDoNotChangeWhatIsRead) {
  const std::string input = "12 -0 1.5x\r\n.\t-.  E5 1e5120 " + std::string(58, '0') +
                            "123456789012 18446744073709551619 2.5E-2 - 5 1e\r\n" +
                            std::string(130, '7') + " 500123.456 -12.5 4123456.789 1.5e3 " +
                            std::string(100, ' ') + "0.1\x1a" + "99";
  constexpr int kReads = 24;  // some past the end
  auto read_all = [&](std::int32_t piece) {
    ResetConsole();
    platform::memory::SetStandardInput(input, piece);
    std::vector<std::string> results;
    for (int i = 0; i < kReads; ++i) {
      std::string value = Hex(ReadNumber());
      results.push_back(value + " code " + std::to_string(console::TakeIoError()));
    }
    results.push_back("then " + std::to_string(ReadCharacter()));
    return results;
  };
  const std::vector<std::string> whole = read_all(0);
  EXPECT_EQ(whole[kReads - 1], Hex(0.0L) + " code 0");
  for (std::int32_t piece = 1; piece <= 130; ++piece) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(read_all(piece), whole);
  }
}

// The value of a valid token by the rules as written: each digit as ten times the total plus
// the digit in extended precision (the hardware rounds each operation to 64 bits), then the
// three factors in their order. The reader's whole-number and single-factor shortcuts must
// give the same bits.
long double ValueByTheRules(bool negative, const std::string& digits, int fraction_digits,
                            int exponent) {
  long double value = 0.0L;
  for (char digit : digits) {
    value = value * 10.0L;
    value = value + static_cast<long double>(digit - '0');
  }
  int n = exponent - fraction_digits;
  if (n >= 5120) {
    value = kInfinity;
  } else if (n <= -5120) {
    value = 0.0L;
  } else if (n != 0) {
    int m = std::abs(n);
    const long double factors[3] = {AsLongDouble(console::kSmallPowers[m % 32]),
                                    AsLongDouble(console::kMediumPowers[(m / 32) % 16]),
                                    AsLongDouble(console::kLargePowers[m / 512])};
    for (long double factor : factors) {
      if (factor == 1.0L) continue;
      value = n > 0 ? value * factor : value / factor;
    }
  }
  return negative ? -value : value;
}

TEST(NumberConversion, RandomTokensFollowTheRulesBitForBit) {
  std::mt19937_64 random(1789);
  auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  for (int i = 0; i < 20000; ++i) {
    std::string token;
    bool negative = false;
    if (below(3) != 0) {
      negative = below(2) == 0;
      token += negative ? '-' : '+';
    }
    std::string digits;
    int whole_digits = below(30);
    int fraction_digits = below(3) == 0 ? 0 : below(30);
    for (int d = 0; d < whole_digits + fraction_digits; ++d)
      digits += static_cast<char>('0' + below(10));
    token += digits.substr(0, static_cast<std::size_t>(whole_digits));
    if (fraction_digits > 0 || below(4) == 0) {
      token += '.';
      token += digits.substr(static_cast<std::size_t>(whole_digits));
    }
    int exponent = 0;
    if (below(2) == 0) {
      exponent = below(2) == 0 ? below(40) : below(5200);
      if (below(2) == 0) exponent = -exponent;
      token += below(2) == 0 ? 'e' : 'E';
      token += std::to_string(exponent);
    }
    if (token.empty() || token == "+" || token == "-") continue;
    console::TokenValue converted = console::ConvertToken(token);
    ASSERT_TRUE(converted.valid) << token;
    ASSERT_EQ(Hex(AsLongDouble(converted.value)),
              Hex(ValueByTheRules(negative, digits, fraction_digits, exponent)))
        << token;
  }
}

// Floating-point stops. The program's start-up turns overflow into a real fault; the stop
// report then goes to the memory standard output, shown here on standard error so that the
// death test can match it.
void StartProgramReading(std::string_view input) {
  ResetConsole();
  platform::memory::SetStandardInput(input);
  platform::memory::SetStandardOutput(platform::HandleKind::kDisk);
  platform::memory::SetEndHook(ShowOutputAndEnd);
  console::StartProgram();
}

// Reads one number and stores it into a double, marking the output between the two steps,
// so that the report shows which step stopped.
void ReadThenStore(std::string_view input) {
  StartProgramReading(input);
  extended::Extended value = console::ReadNumber(console::StandardInput);
  console::WriteText("read ");
  volatile double stored = extended::StoreDouble(value);
  console::WriteText("stored ");
  (void)stored;
}

TEST(NumberReaderDeathTest, ScalingBeyondTheExtendedRangeStopsWith205) {
  EXPECT_EXIT(ReadThenStore("1e5000\r\n"), ::testing::ExitedWithCode(205),
              "^Runtime error 205 at [0-9A-F]{8}\r\n$");
}

TEST(NumberReaderDeathTest, StoringBeyondTheDoubleRangeStopsWith205) {
  EXPECT_EXIT(ReadThenStore("1e400\r\n"), ::testing::ExitedWithCode(205),
              "^read Runtime error 205 at [0-9A-F]{8}\r\n$");
}

// Too small for a double is no fault; neither is an overflowing exponent in a token that
// breaks the syntax, which is never scaled.
TEST(NumberReaderDeathTest, TooSmallOrInvalidReadsWithoutAStop) {
  EXPECT_EXIT(
      {
        StartProgramReading("1e-400 1e-320 -1e-400 1e5000x\r\n");
        double zero = extended::StoreDouble(console::ReadNumber(console::StandardInput));
        double subnormal = extended::StoreDouble(console::ReadNumber(console::StandardInput));
        double negative_zero = extended::StoreDouble(console::ReadNumber(console::StandardInput));
        bool stored_right = zero == 0.0 && !std::signbit(zero) && subnormal == 1e-320 &&
                            negative_zero == 0.0 && std::signbit(negative_zero);
        bool no_code = console::TakeIoError() == 0;
        ReadNumber();
        bool bad_number = console::TakeIoError() == kErrorBadNumber;
        std::fprintf(stderr, "stored %s, no code %d, bad number %d",
                     stored_right ? "right" : "wrong", no_code, bad_number);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^stored right, no code 1, bad number 1$");
}

}  // namespace
