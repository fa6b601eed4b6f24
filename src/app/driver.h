// The program from its title to its final prompt.
#pragma once

#include "platform/platform.h"

namespace app {

// Runs file mode when there is an argument and interactive mode otherwise, then waits for
// ENTER and ends the process normally.
[[noreturn]] void RunProgram(platform::Arguments arguments);

}  // namespace app
