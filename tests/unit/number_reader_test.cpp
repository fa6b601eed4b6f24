#include "console/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "capture/dialogue.h"
#include "capture/dialogue_texts.h"
#include "capture/file_reader.h"
#include "capture/file_texts.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/powers_of_ten.h"
#include "console/runtime_stop.h"
#include "extended/as_long_double.h"
#include "extended/extended.h"
#include "geometry/polygon.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

using console::kErrorBadNumber;
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr int kEnd = console::kEndOfData;
constexpr std::int32_t kFetchError = 1117;  // what a failing fetch gives in these tests

// The exact bits of an extended value, sign of zero included, in a readable form.
std::string Hex(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

using x87_reference::AsLongDouble;

long double ReadNumber() {
  return AsLongDouble(console::ReadNumber(console::StandardInput).value);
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
        console::ReadNumber(console::StandardInput, console::Overflow::kInfinityBeyond).value);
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
  platform::memory::SetStandardInput(" ", 0, kFetchError);
  EXPECT_EQ(Hex(ReadNumber()), Hex(0.0L));
  EXPECT_EQ(console::TakeIoError(), kFetchError);
}

// What a read returns is its whole outcome, and the code it leaves pending for the line's
// CheckIo is that same outcome: a bad number, or a failed read of the source during this one,
// with the bad number winning as the later of the two.
TEST_F(NumberReaderTest, ReturnsItsOutcomeAndLeavesTheSameCodeForTheLine) {
  const struct {
    const char* what;
    std::string input;
    std::int32_t fetch_error;  // a fetch fails with it once the input is used up
    long double value;
    std::int32_t error;
  } cases[] = {
      {"a good number", "-12.5 7", 0, -12.5L, 0},
      {"a bad token", "1,5 7", 0, 0.0L, kErrorBadNumber},
      {"a run over the 64-character limit", std::string(65, '1') + " 7", 0, 0.0L, kErrorBadNumber},
      {"the end of the data", " \r\n\t ", 0, 0.0L, 0},
      {"a failed read before any token", " \r\n", kFetchError, 0.0L, kFetchError},
      {"a token cut short by a failed read", " 12", kFetchError, 12.0L, kFetchError},
      {"a bad token cut short by a failed read", "1x", kFetchError, 0.0L, kErrorBadNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    platform::memory::SetStandardInput(c.input, 0, c.fetch_error);
    console::NumberRead read = console::ReadNumber(console::StandardInput);
    EXPECT_EQ(Hex(AsLongDouble(read.value)), Hex(c.value));
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(console::TakeIoError(), c.error);
  }
}

// A failure of the source before the read is not the read's own: only one during it counts.
TEST_F(NumberReaderTest, AnEarlierFailedReadIsNotTheNumbersOutcome) {
  platform::memory::SetStandardInput("", 0, kFetchError);
  EXPECT_EQ(ReadCharacter(), kEnd);
  EXPECT_EQ(console::TakeIoError(), kFetchError);
  platform::memory::SetStandardInput("5 ");
  console::NumberRead read = console::ReadNumber(console::StandardInput);
  EXPECT_EQ(AsLongDouble(read.value), 5.0L);
  EXPECT_EQ(read.error, 0);
}

// A token of the longest length that ends where the input buffer ends, with more than
// nineteen digits: looking for more of its run refills the buffer, and the token is still
// read from its own bytes.
TEST_F(NumberReaderTest, LongestTokenAtTheBufferEndKeepsItsDigits) {
  const std::string token = "9030816744795756789018446744795700351616123456789012345601234527";
  for (std::size_t lead : {0, 63, 64, 127, 128}) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    ResetConsole();
    platform::memory::SetStandardInput(std::string(lead, ' ') + token + " 7" +
                                       std::string(200, ' ') + "\r\n");
    EXPECT_EQ(Hex(ReadNumber()), Hex(console::ConvertToken(token).value));
    EXPECT_EQ(console::TakeIoError(), 0);
    EXPECT_EQ(ReadNumber(), 7.0L);
  }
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

// Valid tokens and the exact bits they convert to. A token's value is each digit taken as
// ten times the total plus the digit, rounded to 64 bits at each step, then scaled by
// 10^(m mod 32), 10^(32 * ((m div 32) mod 16)) and 10^(512 * (m div 512)) in that order,
// each power and each step rounded to nearest; a scale of 5120 or more gives infinity and
// of -5120 or less zero. The expected bits were computed once with MPFR at 64-bit precision
// with the extended exponent range, following those steps, and written here as literals;
// the rows cover the whole-number and single-factor shortcuts, all three factors,
// significands beyond 64 bits, overflow on the way and both ends of the scale.
TEST(NumberConversion, ValidTokensGiveTheirExactBits) {
  struct Row {
    const char* token;
    const char* bits;
  };
  const Row rows[] = {
      {"0", "0x0p+0"},
      {"-0", "-0x0p+0"},
      {"7", "0xep-1"},
      {"+42", "0xa.8p+2"},
      {"-1234567", "-0x9.6b438p+17"},
      {"18446744073709551615", "0xf.fffffffffffffffp+60"},
      {"18446744073709551617", "0x8p+61"},
      {"123456789012345678901234567890", "0xc.77487fb61b9f076p+93"},
      {"0.1", "0xc.ccccccccccccccdp-7"},
      {"-0.3", "-0x9.99999999999999ap-5"},
      {"3.14159265358979323846264338327950288", "0xc.90fdaa22168c236p-2"},
      {".5", "0x8p-4"},
      {"7.", "0xep-1"},
      {"1e0", "0x8p-3"},
      {"2.5E1", "0xc.8p+1"},
      {"1e27", "0xc.ecb8f27f4200f3ap+86"},
      {"1e28", "0x8.13f3978f8940984p+90"},
      {"-1e-28", "-0xf.d87b5f28300ca0ep-97"},
      {"123.456e-7", "0xc.f1ff2c07aa4a3f3p-20"},
      {"1e31", "0xf.c6f7c4045812296p+99"},
      {"1e32", "0x9.dc5ada82b70b59ep+103"},
      {"1e33", "0xc.5371912364ce306p+106"},
      {"1e-33", "0xa.6274bbdd0fadd62p-113"},
      {"6.02214076e23", "0xf.f0c2e52be28b98cp+75"},
      {"1.602176634e-19", "0xb.d26d14860b29b88p-66"},
      {"1e511", "0xb.5ae1a2551a5416bp+1694"},
      {"1e512", "0xe.319a0aea60e91c7p+1697"},
      {"1e513", "0x8.df0046d27c91b1cp+1701"},
      {"1e-513", "0xe.6dcb0515e9fb694p-1708"},
      {"9.87654321e1234", "0xb.d22a6c5eaaebdd5p+4099"},
      {"-9.87654321e-1234", "-0x8.40808d0ce43a62fp-4099"},
      {"1e4000", "0xd.1ba8323fe558c62p+13284"},
      {"1e-4000", "0x9.c3d73864f3805cp-13291"},
      {"1.18973149535723176502e4932", "0xf.ffffffffffffffcp+16380"},
      {"1.2e4932", "inf"},
      {"1e4933", "inf"},
      {"3.3621031431120935063e-4932", "0x8.000000000000001p-16385"},
      {"1e5119", "inf"},
      {"1e5120", "inf"},
      {"-1e5120", "-inf"},
      {"1e-5120", "0x0p+0"},
      {"0e6000", "inf"},
      {"0.000000000000000000000000000000000000001", "0xa.e397d8aa96c1b77p-133"},
      {"-1e-5120", "-0x0p+0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.token);
    console::TokenValue converted = console::ConvertToken(row.token);
    ASSERT_TRUE(converted.valid);
    EXPECT_EQ(Hex(AsLongDouble(converted.value)), row.bits);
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
  extended::Extended value = console::ReadNumber(console::StandardInput).value;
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
        double zero = extended::StoreDouble(console::ReadNumber(console::StandardInput).value);
        double subnormal = extended::StoreDouble(console::ReadNumber(console::StandardInput).value);
        double negative_zero =
            extended::StoreDouble(console::ReadNumber(console::StandardInput).value);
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

// The callers that answer a failed read themselves: the dialogue typed at a terminal refuses
// the line, the file reader gives the file up with its message. Either must leave no code
// pending, or the CheckIo after its message would stop the program with it. Each runs in a
// child process, so that such a stop shows as the wrong status with its report.
void ShowPendingCodeAndRefusal(std::string_view refusal) {
  std::int32_t pending = console::TakeIoError();
  console::CloseStandardOutput();
  const std::string& written = platform::memory::Written();
  std::fprintf(stderr, "pending %d, answered %d", pending,
               written.find(refusal) != std::string::npos);
  std::_Exit(0);
}

void StartCapture() {
  ResetConsole();
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  platform::memory::SetEndHook(ShowOutputAndEnd);
}

TEST(NumberReaderCallerDeathTest, CallersThatAnswerAFailureLeaveNothingPending) {
  EXPECT_EXIT(
      {
        StartCapture();
        platform::memory::SetStandardInput("V 1,5 2\r");
        platform::memory::SetInteractiveInput(true);
        geometry::Polygon polygon;
        capture::EnterPolygon(polygon);
        ShowPendingCodeAndRefusal(capture::texts::kNotANumber);
      },
      ::testing::ExitedWithCode(0), "^pending 0, answered 1$");
  EXPECT_EXIT(
      {
        StartCapture();
        platform::memory::AddFile("bad.xy", "0 0\r\n1 x\r\n1 1\r\n");
        geometry::Polygon polygon;
        capture::ReadPolygonFileQuietly("bad.xy", polygon);
        ShowPendingCodeAndRefusal(std::string(capture::texts::kErrorReadingLine) + "2\r\n");
      },
      ::testing::ExitedWithCode(0), "^pending 0, answered 1$");
  EXPECT_EXIT(
      {
        StartCapture();
        geometry::Polygon polygon;
        capture::ReadPolygonFileQuietly("missing.xy", polygon);
        ShowPendingCodeAndRefusal(capture::texts::kCouldNotOpenFile);
      },
      ::testing::ExitedWithCode(0), "^pending 0, answered 1$");
}

}  // namespace
