// The program from its title to its final prompt.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/command_options.h"
#include "geometry/polygon.h"

namespace app {

// What a front end shows around the dialogue: the console programs' closing notice and final
// prompt, or the page's, which has its own notice and shows the final wait with its buttons.
struct FrontEnd {
  std::span<const std::string_view> closingNotice;  // 13 lines
  bool writesExitPrompt;
};

extern const FrontEnd kConsoleFrontEnd;

// What the program reads next, for a host that follows the run (the page, at every read).
enum class Stage : std::int32_t {
  kStarting = 0,         // nothing read yet
  kEnteringPolygon = 1,  // a line of the dialogue
  kAskingAnother = 2,    // the answer to "Another polygon?"
  kFinalWait = 3,        // the line that ends the program
};

struct RunState {
  Stage stage = Stage::kStarting;
  std::int32_t polygons_reported = 0;  // area lines written so far
  // While the dialogue runs, the vertices entered so far; after an area line, the polygon it
  // reported, until the next one is begun. Null before the run has started.
  const geometry::Polygon* polygon = nullptr;
};

const RunState& CurrentRun();

// Answers --help and --version alone. Otherwise runs file mode or the dialogue, then waits for
// ENTER and ends the process normally: status 1 when the data file could not be used, else 0.
[[noreturn]] void RunProgram(const Options& options, const FrontEnd& frontEnd = kConsoleFrontEnd);

}  // namespace app
