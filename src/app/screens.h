// The fixed screens of the interactive mode.
#pragma once

#include <span>
#include <string_view>

namespace app {

void ShowHelp();
// Writes the 13 lines of a closing notice.
void ShowClosingNotice(std::span<const std::string_view> lines);

// The console programs' closing notice.
extern const std::span<const std::string_view> kConsoleClosingNotice;

// Answers to questions about the program itself, asked on the command line.
void ShowUsage();
void ShowVersion();
// "tegrix: PROBLEM: WORD" and a pointer to --help, alone on standard error.
void ShowUsageProblem(std::string_view problem, std::string_view word);

}  // namespace app
