// The program from its title to its final prompt.
#pragma once

#include <span>
#include <string_view>

#include "app/command_options.h"
#include "polygon/vertex_store.h"

namespace app {

// What a front end shows around the dialogue: the console programs' closing notice and final
// prompt, or the page's, which has its own notice and shows the final wait with its buttons.
struct FrontEnd {
  std::span<const std::string_view> closingNotice;  // 13 lines
  bool writesExitPrompt;
  // Called, when set, with the captured polygon still as entered, before it is normalised.
  void (*polygonCaptured)(const polygon::Polygon& entered);
  // Called, when set, just before the final wait for ENTER.
  void (*finalWait)();
};

extern const FrontEnd kConsoleFrontEnd;

// The polygon the run works on, for a host that shows it while the program runs (the page
// draws it at every prompt); null before the run has started.
const polygon::Polygon* WorkingPolygon();

// Answers --help and --version alone. Otherwise runs file mode or the dialogue, then waits for
// ENTER and ends the process normally: status 1 when the data file could not be used, else 0.
[[noreturn]] void RunProgram(const Options& options, const FrontEnd& frontEnd = kConsoleFrontEnd);

}  // namespace app
