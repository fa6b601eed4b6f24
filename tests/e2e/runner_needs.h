// What a transcript case needs of the system that runs the program, declared beside the case
// itself. A case that declares nothing runs under every runner. Under a runner that lacks a
// need ($TEGRIX_RUNNER: wine, node or qemu-*; or $TEGRIX_RUNS_UNDER for a program that starts
// its runner itself), the cases that declare it are left out of the
// run, and the test binary says which and why before the first test starts.
//
//   TEGRIX_CASES_NEED("EditedTerminal.*", Need::kLineEditor);
//
// The pattern is a gtest filter pattern ('*' and '?'), matched against "Suite.Test" names as
// --gtest_filter matches them, so that one line covers a parameterised suite.
#pragma once

#include <initializer_list>
#include <string>

namespace transcript {

enum class Need {
  // A standard stream closed before the start is still closed when the program starts.
  kClosedStreams,
  // A write into a pipe whose reader has gone fails with the system's own error number.
  kBrokenPipeNumber,
  // A limit on the size of written files makes the write fail, as on Linux.
  kFileSizeLimit,
  // A directory can be handed to the program as its standard input.
  kDirectoryAsInput,
  // The command line's bytes above 127 reach the program unchanged.
  kArgumentBytes,
  // The program can be started as another user (nobody), so that file permissions apply.
  kOtherUser,
  // The Linux program's own terminal handling: the screen as the terminal's line discipline
  // leaves it, and the terminal's modes after each way out.
  kPosixTerminal,
  // The Linux program's line editor at a terminal.
  kLineEditor,
  // Keys read one at a time from a console (the line editor, or a Windows console's own).
  kConsoleKeys,
  // A program killed by a signal ends by it without a word from the runner on the terminal.
  kSilentSignalEnd,
};

// Records that the cases `pattern` matches need each of `needs`; for TEGRIX_CASES_NEED.
bool DeclareNeeds(const char* pattern, std::initializer_list<Need> needs);

// False, after saying which, when a declared pattern matches no test.
bool EveryDeclarationNamesACase();

// The negative gtest filter patterns the runner in $TEGRIX_RUNNER leaves out (empty for none),
// after printing each one with its reason.
std::string CasesLeftOut();

}  // namespace transcript

#define TEGRIX_NEEDS_JOIN(a, b) a##b
#define TEGRIX_NEEDS_NAME(line) TEGRIX_NEEDS_JOIN(declared_needs_, line)
#define TEGRIX_CASES_NEED(pattern, ...)                            \
  [[maybe_unused]] static const bool TEGRIX_NEEDS_NAME(__LINE__) = \
      ::transcript::DeclareNeeds(pattern, {__VA_ARGS__})
