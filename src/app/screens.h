// The fixed screens of the interactive mode.
#pragma once

#include <string_view>

namespace app {

void ShowHelp();
void ShowClosingNotice();

// Answers to questions about the program itself, asked on the command line.
void ShowUsage();
void ShowVersion();
void ShowUsageProblem(std::string_view problem, std::string_view word);

}  // namespace app
