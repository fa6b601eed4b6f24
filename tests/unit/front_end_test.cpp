// The driver with a front end other than the console's, as the page runs it: the captured
// polygon is handed over before it is normalised, the closing notice is the front end's, and
// the final wait is announced after everything else is written, with no final prompt.
#include <fenv.h>
#include <gtest/gtest.h>
#include <setjmp.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/driver.h"
#include "app/texts.h"
#include "console/runtime_stop.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"
#include "polygon/vertex_store.h"

namespace {

sigjmp_buf programEnd;
int endStatus = -1;
std::vector<polygon::Point> captured;
std::size_t writtenAtFinalWait = 0;
int finalWaits = 0;

[[noreturn]] void CatchEnd(int status) {
  endStatus = status;
  siglongjmp(programEnd, 1);
}

void KeepCaptured(const polygon::Polygon& entered) {
  for (std::int32_t slot = 1; slot <= polygon::VertexCount(entered); ++slot) {
    captured.push_back(entered.vertices[slot]);
  }
}

void NoteFinalWait() {
  ++finalWaits;
  writtenAtFinalWait = platform::memory::Written().size();
}

constexpr std::string_view kNotice[] = {
    "",          "*** notice", "    a",     "    b",     "",          "    * one", "      - 1",
    "      - 2", "      - 3",  "    * two", "      - 4", "      - 5", ""};
constexpr app::FrontEnd kTestFrontEnd{kNotice, false, KeepCaptured, NoteFinalWait};

class FrontEndTest : public MemoryConsoleTest {
 protected:
  void SetUp() override {
    MemoryConsoleTest::SetUp();
    captured.clear();
    finalWaits = 0;
    endStatus = -1;
    platform::memory::SetStandardOutput(platform::HandleKind::kCharacter);
    platform::memory::SetEndHook(CatchEnd);
  }

  // Runs the program to its end; the tests' own floating-point environment and platform
  // come back afterwards.
  void Run(const char* file) {
    fenv_t testEnvironment;
    fegetenv(&testEnvironment);
    if (sigsetjmp(programEnd, 1) == 0) {
      console::StartProgram();
      app::Options options;
      if (file != nullptr) {
        options.request = app::Request::kDataFile;
        options.file_name = file;
      }
      app::RunProgram(options, kTestFrontEnd);
    }
    fesetenv(&testEnvironment);
  }

  void TearDown() override {
    platform::memory::SetEndHook(nullptr);
    ResetConsole();
  }
};

TEST_F(FrontEndTest, TypedPolygonsAreHandedOverAsEnteredAndTheRunEndsWithTheFrontEndsNotice) {
  platform::memory::SetStandardInput("V 10 20\r\nV 14 20\r\nV 14 23\r\nC\r\nn\r\n\r\n");
  Run(nullptr);
  EXPECT_EQ(endStatus, 0);
  ASSERT_EQ(captured.size(), 3u);
  EXPECT_EQ(captured[0].x, 10.0);
  EXPECT_EQ(captured[2].y, 23.0);
  const std::string& written = platform::memory::Written();
  EXPECT_EQ(finalWaits, 1);
  EXPECT_EQ(writtenAtFinalWait, written.size());
  std::string notice;
  for (std::string_view line : kNotice) notice += std::string(line) + "\r\n";
  EXPECT_TRUE(written.ends_with(app::texts::kAnotherPolygon + notice)) << written;
  EXPECT_EQ(written.find("Press ENTER"), std::string::npos);
}

TEST_F(FrontEndTest, AFileRunHandsItsPolygonOverAndAFailedOneNothing) {
  platform::memory::AddFile("plot.xy", "100 200\r\n130 200\r\n130 240\r\n");
  platform::memory::SetStandardInput("\r\n");
  Run("plot.xy");
  EXPECT_EQ(endStatus, 0);
  ASSERT_EQ(captured.size(), 3u);
  EXPECT_EQ(captured[0].x, 100.0);
  EXPECT_EQ(finalWaits, 1);
  EXPECT_EQ(writtenAtFinalWait, platform::memory::Written().size());

  SetUp();
  platform::memory::AddFile("short.xy", "1 2\r\n");
  platform::memory::SetStandardInput("\r\n");
  Run("short.xy");
  EXPECT_EQ(endStatus, 1);
  EXPECT_TRUE(captured.empty());
  EXPECT_EQ(finalWaits, 1);
  EXPECT_TRUE(
      platform::memory::Written().ends_with(std::string(app::texts::kFixTheProblem) + "\r\n"));
}

}  // namespace
