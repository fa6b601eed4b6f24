// The driver's fixed lines, shared with the tests that compare the program's output with them.
#pragma once

#include "app/version.h"

namespace app::texts {

inline constexpr char kTitle[] = "*** TEGRIX v." TEGRIX_TITLE_VERSION " - Polygon Area Calculator";
inline constexpr char kExitPrompt[] = "    Press ENTER to exit...";
// After a data file is refused.
inline constexpr char kFixTheProblem[] = "    Fix the problem and try again...";
// The question after each polygon; the answer is typed on the same line.
inline constexpr char kAnotherPolygon[] = "    Another polygon (y/n)? ";

}  // namespace app::texts
