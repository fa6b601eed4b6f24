// The question asked after every polygon in interactive mode.
#pragma once

namespace app {

// Asks texts::kAnotherPolygon and reads one line: yes exactly when its first character is
// Y or y.
bool AskAnotherPolygon();

}  // namespace app
