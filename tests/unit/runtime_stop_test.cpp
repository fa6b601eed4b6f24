#include "console/runtime_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "app/texts.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/stop_sites.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

using console::StopSite;
using platform::HandleKind;
using platform::memory::SetStandardOutput;
using platform::memory::WriteCount;
using platform::memory::Written;

TEST(FormatStopReport, NumberEndsAtThe17thCharacterAndLocationIsUppercaseHex) {
  const struct {
    std::int32_t number;
    std::uint32_t location;
    const char* line;
  } cases[] = {
      {1, 0x0001ABCD, "Runtime error   1 at 0001ABCD"},
      {42, 0, "Runtime error  42 at 00000000"},
      {103, 0x00010101, "Runtime error 103 at 00010101"},
      {1117, 0xDEADBEEF, "Runtime error1117 at DEADBEEF"},
      {12345, 0x89ABCDEF, "Runtime erro12345 at 89ABCDEF"},
      {1000000000, 0x10, "Runtime1000000000 at 00000010"},
      {2147483647, 0xFFFFFFFF, "Runtime2147483647 at FFFFFFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    char line[console::kStopReportLength];
    std::fill(std::begin(line), std::end(line), '#');
    console::FormatStopReport(c.number, c.location, line);
    EXPECT_EQ(std::string(line, sizeof line), c.line);
  }
}

// The memory platform calls this instead of ending the process; it jumps back to the test
// that started the stop. The code it leaves behind holds no objects with destructors.
std::jmp_buf ProcessEnd;
int EndStatus = -1;

[[noreturn]] void CatchProcessEnd(int status) {
  EndStatus = status;
  std::longjmp(ProcessEnd, 1);
}

// Runs `body` and returns the exit status the process ended with, or nothing when `body`
// returned without ending it.
template <typename Body>
std::optional<int> ExitStatusOf(Body body) {
  if (setjmp(ProcessEnd) != 0) return EndStatus;
  body();
  return std::nullopt;
}

// Sites of the kind the layers above declare, and the code locations the report shows.
constexpr StopSite kLineSite{0x0203};
constexpr StopSite kPromptSite{0x0103};
constexpr StopSite kAnswerSite{0x04E1};

std::string ReportLine(int number, const char* location) {
  return "Runtime error " + std::to_string(number) + " at " + location + "\r\n";
}

class RunTimeStopTest : public MemoryConsoleTest {
 protected:
  void SetUp() override {
    MemoryConsoleTest::SetUp();
    platform::memory::SetEndHook(CatchProcessEnd);
  }
  void TearDown() override { platform::memory::SetEndHook(nullptr); }
};

// The report follows the earlier text with no line break of its own in front, whether that
// text was already handed over, is waiting, or fills the buffer partway through the report.
TEST_F(RunTimeStopTest, ReportFollowsEarlierTextThenOutputIsHandedOverAndClosed) {
  const struct {
    HandleKind kind;
    std::string earlier;
  } cases[] = {
      {HandleKind::kCharacter, "    Vertex No.  1: "},
      {HandleKind::kDisk, "    Vertex No.  1: "},
      {HandleKind::kDisk, std::string(110, '.')},
      {HandleKind::kPipe, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.earlier.size());
    ResetConsole();
    SetStandardOutput(c.kind);
    platform::memory::SetStandardInput("V 1x 2\r\n");
    std::optional<int> status = ExitStatusOf([&] {
      console::WriteText(c.earlier);
      console::ShowPending();
      console::ReadCharacter(console::StandardInput);
      console::RunTimeStop(106, kLineSite);
    });
    EXPECT_EQ(status, 106);
    EXPECT_EQ(Written(), c.earlier + ReportLine(106, "00010203"));
    EXPECT_FALSE(console::StandardOutput.open);
    EXPECT_FALSE(console::StandardInput.IsOpen());
  }
}

TEST_F(RunTimeStopTest, CheckIoStopsWithThePendingCode) {
  SetStandardOutput(HandleKind::kCharacter);
  std::optional<int> status = ExitStatusOf([] {
    console::WriteText(app::texts::kAnotherPolygon);
    console::ShowPending();
    console::CheckIo(kPromptSite);
    console::ReadCharacter(console::StandardInput);  // there is no standard input
    console::SkipLine(console::StandardInput);
    console::CheckIo(kAnswerSite);
  });
  EXPECT_EQ(status, 104);
  EXPECT_EQ(Written(), app::texts::kAnotherPolygon + ReportLine(104, "000104E1"));
}

TEST_F(RunTimeStopTest, CheckIoWithNothingPendingDoesNothing) {
  SetStandardOutput(HandleKind::kDisk);
  std::optional<int> status = ExitStatusOf([] {
    console::WriteText("TEGRIX");
    console::EndLine();
    console::CheckIo(kPromptSite);
  });
  EXPECT_EQ(status, std::nullopt);
  EXPECT_EQ(WriteCount(), 0);
  EXPECT_TRUE(console::StandardOutput.open);
}

TEST_F(RunTimeStopTest, UnusableStandardOutputStopsWith103AndWritesNothing) {
  std::optional<int> status = ExitStatusOf([] {
    console::WriteText("TEGRIX");
    console::EndLine();
    console::CheckIo(kPromptSite);
  });
  EXPECT_EQ(status, 103);
  EXPECT_EQ(WriteCount(), 0);
}

// A failed write stops with the system's code; the final hand-over fails too, unreported.
TEST_F(RunTimeStopTest, FailedWriteStopsWithTheSystemCode) {
  SetStandardOutput(HandleKind::kPipe, platform::kErrorBrokenPipe);
  std::optional<int> status = ExitStatusOf([] {
    console::WriteText(std::string(130, '.'));
    console::EndLine();
    console::CheckIo(kLineSite);
  });
  EXPECT_EQ(status, platform::kErrorBrokenPipe);
  EXPECT_EQ(WriteCount(), 2);
  EXPECT_EQ(Written(), "");
}

TEST_F(RunTimeStopTest, NormalEndHandsOverWaitingOutputWithStatus0) {
  SetStandardOutput(HandleKind::kDisk);
  std::optional<int> status = ExitStatusOf([] {
    console::WriteText("    Press ENTER to exit...");
    console::ShowPending();
    console::EndProgram(console::kStatusSuccess);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Written(), "    Press ENTER to exit...");
  EXPECT_FALSE(console::StandardOutput.open);
}

}  // namespace
