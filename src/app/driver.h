// The program from its title to its final prompt.
#pragma once

#include "platform/platform.h"

namespace app {

// Runs file mode when there is an argument and interactive mode otherwise, then waits for
// ENTER and ends the process normally: status 1 when the data file could not be used, else 0.
[[noreturn]] void RunProgram(platform::Arguments arguments);

}  // namespace app
