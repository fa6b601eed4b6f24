// The driver with a front end other than the console's, as the page runs it: at every read the
// run says what it reads next and holds the polygon as entered, the closing notice is the
// front end's, and the final wait comes after everything else is written, with no prompt.
#include <fenv.h>
#include <gtest/gtest.h>
#include <setjmp.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/driver.h"
#include "app/texts.h"
#include "console/runtime_stop.h"
#include "geometry/polygon.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

sigjmp_buf programEnd;
int endStatus = -1;

// What a host following the run sees at one read of standard input.
struct Sighting {
  app::Stage stage;
  std::int32_t polygons_reported;
  std::vector<geometry::Point> polygon;
  std::size_t written;
};
std::vector<Sighting> sightings;

[[noreturn]] void CatchEnd(int status) {
  endStatus = status;
  siglongjmp(programEnd, 1);
}

void Look() {
  const app::RunState& run = app::CurrentRun();
  Sighting seen{run.stage, run.polygons_reported, {}, platform::memory::Written().size()};
  for (std::int32_t i = 0; i < run.polygon->VertexCount(); ++i) {
    seen.polygon.push_back(run.polygon->Vertex(i));
  }
  sightings.push_back(seen);
}

// The first sighting at `stage`, or the last one when `last`.
const Sighting* SeenAt(app::Stage stage, bool last = false) {
  const Sighting* found = nullptr;
  for (const Sighting& seen : sightings) {
    if (seen.stage != stage) continue;
    found = &seen;
    if (!last) break;
  }
  return found;
}

constexpr std::string_view kNotice[] = {
    "",          "*** notice", "    a",     "    b",     "",          "    * one", "      - 1",
    "      - 2", "      - 3",  "    * two", "      - 4", "      - 5", ""};
constexpr app::FrontEnd kTestFrontEnd{kNotice, false};

class FrontEndTest : public MemoryConsoleTest {
 protected:
  void SetUp() override {
    MemoryConsoleTest::SetUp();
    sightings.clear();
    endStatus = -1;
    platform::memory::SetStandardOutput(platform::HandleKind::kCharacter);
    platform::memory::SetEndHook(CatchEnd);
    platform::memory::SetReadHook(Look);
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
    platform::memory::SetReadHook(nullptr);
    ResetConsole();
  }
};

TEST_F(FrontEndTest, TypedPolygonsAreHeldAsEnteredAndTheRunEndsWithTheFrontEndsNotice) {
  // One byte a fetch, so that the run is seen at every line it reads.
  platform::memory::SetStandardInput("V 10 20\r\nV 14 20\r\nV 14 23\r\nC\r\nn\r\n\r\n", 1);
  Run(nullptr);
  EXPECT_EQ(endStatus, 0);
  const Sighting* entering = SeenAt(app::Stage::kEnteringPolygon, true);
  ASSERT_NE(entering, nullptr);
  EXPECT_EQ(entering->polygons_reported, 0);
  const Sighting* asking = SeenAt(app::Stage::kAskingAnother);
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->polygons_reported, 1);
  ASSERT_EQ(asking->polygon.size(), 3u);
  EXPECT_EQ(asking->polygon[0].x, 10.0);  // not moved next to the origin
  EXPECT_EQ(asking->polygon[2].y, 23.0);
  const std::string& written = platform::memory::Written();
  const Sighting* final_wait = SeenAt(app::Stage::kFinalWait);
  ASSERT_NE(final_wait, nullptr);
  EXPECT_EQ(final_wait->written, written.size());
  std::string notice;
  for (std::string_view line : kNotice) notice += std::string(line) + "\r\n";
  EXPECT_TRUE(written.ends_with(app::texts::kAnotherPolygon + notice)) << written;
  EXPECT_EQ(written.find("Press ENTER"), std::string::npos);
}

TEST_F(FrontEndTest, AFileRunHoldsItsPolygonAtTheFinalWaitAndAFailedOneReportsNone) {
  platform::memory::AddFile("plot.xy", "100 200\r\n130 200\r\n130 240\r\n");
  platform::memory::SetStandardInput("\r\n");
  Run("plot.xy");
  EXPECT_EQ(endStatus, 0);
  ASSERT_EQ(sightings.size(), 1u);
  EXPECT_EQ(sightings[0].stage, app::Stage::kFinalWait);
  EXPECT_EQ(sightings[0].polygons_reported, 1);
  ASSERT_EQ(sightings[0].polygon.size(), 3u);
  EXPECT_EQ(sightings[0].polygon[0].x, 100.0);
  EXPECT_EQ(sightings[0].written, platform::memory::Written().size());

  SetUp();
  platform::memory::AddFile("short.xy", "1 2\r\n");
  platform::memory::SetStandardInput("\r\n");
  Run("short.xy");
  EXPECT_EQ(endStatus, 1);
  ASSERT_EQ(sightings.size(), 1u);
  EXPECT_EQ(sightings[0].stage, app::Stage::kFinalWait);
  EXPECT_EQ(sightings[0].polygons_reported, 0);
  EXPECT_TRUE(
      platform::memory::Written().ends_with(std::string(app::texts::kFixTheProblem) + "\r\n"));
}

}  // namespace
