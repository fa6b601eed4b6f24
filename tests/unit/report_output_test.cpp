// A report for standard output: assembled in memory and written a block of at most 64 KiB at a
// time, after whatever the output channel holds, and ended by the run-time stop when a write
// fails.
#include "report/report_output.h"

#include <fenv.h>
#include <gtest/gtest.h>
#include <setjmp.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "area/area_report.h"
#include "console/io_error.h"
#include "console/runtime_stop.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"
#include "polygon_of.h"
#include "report/report.h"

namespace report {
namespace {

using platform::HandleKind;
using platform::memory::SetStandardOutput;
using platform::memory::WriteCount;
using platform::memory::Written;

constexpr std::int32_t kBlock = kStandardOutputBlockSize;

// Bytes that differ from one block to the next, so that a block out of place shows.
std::string Pattern(std::int32_t length) {
  std::string text;
  for (std::int32_t i = 0; i < length; ++i) text += static_cast<char>('!' + i % 89);
  return text;
}

// The report as the page's export writes it, into a caller's buffer.
std::string InBuffer(const geometry::Survey& survey, ReportFormat format) {
  static char buffer[4 * kStandardOutputBlockSize];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  WriteReport(survey, format, "", out);
  EXPECT_FALSE(out.overflowed);
  return std::string(buffer, static_cast<std::size_t>(out.length));
}

// A regular 255-gon as typed vertices: the largest polygon the bench reports on.
geometry::Polygon LargePolygon() {
  std::vector<geometry::Point> points;
  for (int i = 0; i < 255; ++i) {
    double angle = 2 * 3.141592653589793 * i / 255;
    points.push_back({1000 * std::cos(angle), 1000 * std::sin(angle)});
  }
  return PolygonOf(points);
}

// The memory platform calls this instead of ending the process; it jumps back to the test that
// ran the program. The code it leaves behind holds no objects with destructors.
sigjmp_buf ProcessEnd;
int EndStatus = -1;

[[noreturn]] void CatchProcessEnd(int status) {
  EndStatus = status;
  siglongjmp(ProcessEnd, 1);
}

// Runs `body` with the tests' own floating-point environment kept, and returns the status the
// process ended with, or nothing when `body` returned.
template <typename Body>
std::optional<int> ExitStatusOf(Body body) {
  fenv_t test_environment;
  fegetenv(&test_environment);
  std::optional<int> status;
  if (sigsetjmp(ProcessEnd, 1) == 0) {
    body();
  } else {
    status = EndStatus;
  }
  fesetenv(&test_environment);
  return status;
}

class ReportOutputTest : public MemoryConsoleTest {
 protected:
  void SetUp() override {
    MemoryConsoleTest::SetUp();
    platform::memory::SetEndHook(CatchProcessEnd);
  }
  void TearDown() override {
    platform::memory::SetEndHook(nullptr);
    ResetConsole();
  }
};

// ceil(bytes / 64 KiB) writes, each block whole and in its place, whatever the pieces the
// report is written in; a piece that crosses a block's end goes on in the next block.
TEST_F(ReportOutputTest, IsWrittenInOneWritePerBlock) {
  const struct {
    std::int32_t bytes;
    std::int32_t writes;
  } cases[] = {
      {1, 1},          {kBlock - 1, 1},     {kBlock, 1},         {kBlock + 1, 2},
      {2 * kBlock, 2}, {2 * kBlock + 1, 3}, {3 * kBlock - 7, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ResetConsole();
    SetStandardOutput(HandleKind::kDisk);
    const std::string text = Pattern(c.bytes);
    std::optional<int> status = ExitStatusOf([&] {
      ReportOutput out = StandardOutputReport();
      std::string_view rest = text;
      for (std::size_t piece = 1; !rest.empty(); piece = piece * 3 % 1009) {
        std::string_view part = rest.substr(0, piece);
        Text(out, part);
        rest.remove_prefix(part.size());
      }
      FinishReport(out);
    });
    EXPECT_EQ(status, std::nullopt);
    EXPECT_EQ(WriteCount(), c.writes);
    EXPECT_EQ(Written(), text);
  }
}

// A 255-vertex polygon's report is some 20 to 40 KB: one write into a file, a pipe or onto a
// terminal, with the bytes of the report written into a buffer.
TEST_F(ReportOutputTest, ReportOfTheLargestPolygonIsOneWrite) {
  geometry::Survey survey;
  geometry::SurveyPolygon(LargePolygon(), {.unit = geometry::Unit::kMetre}, survey);
  for (ReportFormat format : {ReportFormat::kText, ReportFormat::kCsv, ReportFormat::kJson}) {
    const std::string expected = InBuffer(survey, format);
    ASSERT_GT(expected.size(), 128u * 100);
    for (HandleKind kind : {HandleKind::kDisk, HandleKind::kPipe, HandleKind::kCharacter}) {
      SCOPED_TRACE(testing::Message()
                   << "format " << static_cast<int>(format) << ", kind " << static_cast<int>(kind));
      ResetConsole();
      SetStandardOutput(kind);
      std::optional<int> status = ExitStatusOf([&] {
        ReportOutput out = StandardOutputReport();
        WriteReport(survey, format, "", out);
        FinishReport(out);
      });
      EXPECT_EQ(status, std::nullopt);
      EXPECT_EQ(WriteCount(), 1);
      EXPECT_EQ(Written(), expected);
    }
  }
}

// The dialogue with --report: each report follows its polygon's area line and the empty line
// after it, though in a file or a pipe the area line still waits in the channel when the report
// is ready; the rest of the dialogue is what it is without --report.
TEST_F(ReportOutputTest, DialogueKeepsEachReportAfterItsAreaLine) {
  const geometry::Point square[] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  const geometry::Point triangle[] = {{0, 0}, {1, 0}, {1, 1}};
  const std::string input =
      "V 0 0\r\nV 40 0\r\nV 40 30\r\nV 0 30\r\nC\r\ny\r\nV 0 0\r\nV 1 0\r\nV 1 1\r\nC\r\nn\r\n\r\n";
  const std::string reports[] = {
      [&] {
        geometry::Survey survey;
        geometry::SurveyPolygon(PolygonOf(square), {}, survey);
        return InBuffer(survey, ReportFormat::kText);
      }(),
      [&] {
        geometry::Survey survey;
        geometry::SurveyPolygon(PolygonOf(triangle), {}, survey);
        return InBuffer(survey, ReportFormat::kText);
      }(),
  };
  auto run = [&](HandleKind kind, bool report) {
    ResetConsole();
    SetStandardOutput(kind);
    platform::memory::SetStandardInput(input);
    app::Options options;
    options.report = report;
    EXPECT_EQ(ExitStatusOf([&] {
                console::StartProgram();
                app::RunProgram(options);
              }),
              0);
    return Written();
  };
  for (HandleKind kind : {HandleKind::kDisk, HandleKind::kPipe, HandleKind::kCharacter}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::string expected = run(kind, false);
    std::size_t at = 0;
    for (const std::string& report : reports) {
      at = expected.find(area::kDoneLineStart, at);
      ASSERT_NE(at, std::string::npos);
      at = expected.find("\r\n\r\n", at) + 4;
      expected.insert(at, report);
      at += report.size();
    }
    EXPECT_EQ(run(kind, true), expected);
  }
}

// A failed write ends the report at once with the system's number: nothing after it is tried
// but the stop's own last hand-over. Output that cannot be opened ends as a statement's end does
// there, with 103.
TEST_F(ReportOutputTest, FailedWriteStopsTheReport) {
  const struct {
    const char* name;
    bool has_output;
    HandleKind kind;
    std::int32_t failing_error;
    int status;
    std::int32_t writes;
  } cases[] = {
      {"DiskFull", true, HandleKind::kDisk, platform::kErrorDiskFull, platform::kErrorDiskFull, 2},
      {"BrokenPipe", true, HandleKind::kPipe, platform::kErrorBrokenPipe,
       platform::kErrorBrokenPipe, 2},
      {"NoStandardOutput", false, HandleKind::kDisk, 0, console::kErrorOutputCannotOpen, 0},
  };
  const std::string text = Pattern(3 * kBlock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    if (c.has_output) SetStandardOutput(c.kind, c.failing_error);
    bool finished = false;
    std::optional<int> status = ExitStatusOf([&] {
      ReportOutput out = StandardOutputReport();
      Text(out, text);
      FinishReport(out);
      finished = true;
    });
    EXPECT_EQ(status, c.status);
    EXPECT_FALSE(finished);
    EXPECT_EQ(WriteCount(), c.writes);
    EXPECT_EQ(Written(), "");
  }
}

}  // namespace
}  // namespace report
