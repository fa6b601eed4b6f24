// The program from its title to its final prompt.
#pragma once

#include "app/command_options.h"
#include "polygon/vertex_store.h"

namespace app {

// The polygon the run works on, for a host that shows it while the program runs (the page
// draws it at every prompt); null before the run has started.
const polygon::Polygon* WorkingPolygon();

// Answers --help and --version alone. Otherwise runs file mode or the dialogue, then waits for
// ENTER and ends the process normally: status 1 when the data file could not be used, else 0.
[[noreturn]] void RunProgram(const Options& options);

}  // namespace app
