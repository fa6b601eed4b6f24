#include "e2e/runner_needs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace transcript {
namespace {

struct Declaration {
  std::string pattern;
  Need need;
};

// Filled by the static initialisers of the test files, before main.
std::vector<Declaration>& Declarations() {
  static std::vector<Declaration> declarations;
  return declarations;
}

enum class Runner { kNone, kWine, kNode, kQemu };

struct Lack {
  Runner runner;
  Need need;
  const char* reason;
};

// What each runner lacks, and why; the expectations stay those of the Linux program.
constexpr Lack kLacks[] = {
    // Wine's stand-in descriptor is a pipe or file of its own, and using it fails with 6 or 1.
    {Runner::kWine, Need::kClosedStreams,
     "Windows gives the process no handle for a stream closed before the start (stop 103 or "
     "104); Wine hands over whatever Unix descriptor its loader has opened in that slot"},
    {Runner::kWine, Need::kBrokenPipeNumber,
     "Windows reports 232 (ERROR_NO_DATA); Wine reports the Unix EPIPE as 233"},
    {Runner::kWine, Need::kFileSizeLimit,
     "Windows has no such limit; Wine's process is killed by SIGXFSZ instead"},
    {Runner::kWine, Need::kDirectoryAsInput,
     "a Windows process cannot be given a directory; Wine's read of one fails with 1"},
    // UTF-8 "\xC3\xBD" arrives as "\xFD", and a byte that is not UTF-8 as "?".
    {Runner::kWine, Need::kArgumentBytes,
     "Wine turns the arguments through Unicode into the ANSI code page, changing bytes above "
     "127; on Windows the command line's bytes reach the program as they stand"},
    {Runner::kWine, Need::kOtherUser, "Wine refuses a prefix that another user owns"},
    {Runner::kWine, Need::kPosixTerminal,
     "a Windows console draws the screen in its own way (ConsoleSession and ConsoleKeys)"},
    {Runner::kWine, Need::kLineEditor,
     "a Windows console edits lines in its own way (ConsoleSession and ConsoleKeys)"},
    {Runner::kNode, Need::kLineEditor,
     "the Node program has no line editor; it reads the lines the terminal's line discipline "
     "collects (PlainTerminal)"},
    {Runner::kNode, Need::kConsoleKeys,
     "the Node program reads whole lines from the terminal's line discipline, not keys"},
    // "qemu: uncaught target signal 8 ...", on standard error, which is the terminal.
    {Runner::kQemu, Need::kSilentSignalEnd,
     "the emulator writes its own line about an uncaught signal to the compared terminal"},
};

// The system the program runs on: its runner command, or, for a program that carries its runner
// inside (the Node program's launcher), the name in $TEGRIX_RUNS_UNDER.
Runner RunnerInUse() {
  const char* runner = std::getenv("TEGRIX_RUNS_UNDER");
  if (runner == nullptr || *runner == '\0') runner = std::getenv("TEGRIX_RUNNER");
  if (runner == nullptr) return Runner::kNone;
  std::string command(runner);
  command.resize(command.find(' ') == std::string::npos ? command.size() : command.find(' '));
  command.erase(0, command.rfind('/') + 1);
  if (command == "wine" || command == "wine64") return Runner::kWine;
  if (command == "node") return Runner::kNode;
  if (command.rfind("qemu-", 0) == 0) return Runner::kQemu;
  return Runner::kNone;
}

const char* LackedBecause(Runner runner, Need need) {
  for (const Lack& lack : kLacks) {
    if (lack.runner == runner && lack.need == need) return lack.reason;
  }
  return nullptr;
}

// A gtest filter pattern's match: '*' any run of characters, '?' any one.
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*')
    return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  return *name != '\0' && (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, name + 1);
}

bool MatchesSomeTest(const std::string& pattern) {
  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *tests.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
      if (Matches(pattern.c_str(), name.c_str())) return true;
    }
  }
  return false;
}

}  // namespace

bool DeclareNeeds(const char* pattern, std::initializer_list<Need> needs) {
  for (Need need : needs) Declarations().push_back({pattern, need});
  return true;
}

bool EveryDeclarationNamesACase() {
  bool all = true;
  for (const Declaration& declaration : Declarations()) {
    if (MatchesSomeTest(declaration.pattern)) continue;
    std::fprintf(stderr, "TEGRIX_CASES_NEED(\"%s\") matches no test\n",
                 declaration.pattern.c_str());
    all = false;
  }
  return all;
}

std::string CasesLeftOut() {
  Runner runner = RunnerInUse();
  std::string patterns;
  for (const Declaration& declaration : Declarations()) {
    const char* reason = LackedBecause(runner, declaration.need);
    if (reason == nullptr) continue;
    std::printf("[ LEFT OUT ] %s: %s\n", declaration.pattern.c_str(), reason);
    patterns += (patterns.empty() ? "" : ":") + declaration.pattern;
  }
  std::fflush(stdout);
  return patterns;
}

}  // namespace transcript

// gtest's own main, with the cases the runner cannot run taken out of the filter.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A renamed case would otherwise lose its declaration without a word.
  if (!transcript::EveryDeclarationNamesACase()) return 1;
  std::string left_out = transcript::CasesLeftOut();
  if (!left_out.empty()) {
    std::string filter = GTEST_FLAG_GET(filter);
    filter += (filter.find('-') == std::string::npos ? "-" : ":") + left_out;
    GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
