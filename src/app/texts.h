// The driver's fixed lines, shared with the tests that compare the program's output with them.
#pragma once

#include "app/version.h"

namespace app::texts {

inline constexpr char kTitle[] = "*** TEGRIX v." TEGRIX_TITLE_VERSION " - Polygon Area Calculator";
inline constexpr char kExitPrompt[] = "    Press ENTER to exit...";

}  // namespace app::texts
