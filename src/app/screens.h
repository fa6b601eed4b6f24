// The fixed screens of the interactive mode.
#pragma once

namespace app {

void ShowHelp();
void ShowClosingNotice();

}  // namespace app
