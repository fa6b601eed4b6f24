// The program's frame: title, help, the question after each polygon, the closing notice, the
// final prompt, and the stops that end a run early.
#include <gtest/gtest.h>

#include "app/version.h"
#include "e2e/expectations.h"
#include "e2e/runner_needs.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

const std::string kStart = kTitle + HelpScreen();
const std::string kEnd = ClosingNotice() + kExitPrompt;

struct Case : test_cases::Named {
  std::string input;
  std::string expected;
  int status;
};

class DriverTranscript : public testing::TestWithParam<Case> {};

TEST_P(DriverTranscript, WritesExactlyTheseBytes) {
  const Case& c = GetParam();
  Session session{.input = c.input};
  Result result = Execute(session);
  EXPECT_EQ(result.output, c.expected);
  ExpectCleanEnd(result, c.status);
  ExpectLineFeedTwinAlike(session, result);
}

// Q at the first prompt gives up the polygon at once, so each case below is about the answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, DriverTranscript,
    testing::Values(
        Case{"NoAnswerAtAll", "", kStart + Prompt(1) + kQuestion + kEnd, 0},
        Case{"AnswerN", "Q\r\nn\r\n", kStart + Prompt(1) + kQuestion + kEnd, 0},
        Case{"AnswerLowerY", "Q\r\ny\r\nQ\r\nn\r\n",
             kStart + Prompt(1) + kQuestion + Prompt(1) + kQuestion + kEnd, 0},
        Case{"AnswerUpperY", "Q\r\nY\r\nQ\r\nn\r\n",
             kStart + Prompt(1) + kQuestion + Prompt(1) + kQuestion + kEnd, 0},
        Case{"OnlyTheFirstCharacterCounts", "Q\r\nyes\r\nQ\r\nno thanks\r\n",
             kStart + Prompt(1) + kQuestion + Prompt(1) + kQuestion + kEnd, 0},
        // The CR of an empty answer is the answer; the skip after it eats the next line, so the
        // Q meant for a new polygon is never seen as one.
        Case{"EmptyAnswerSwallowsTheNextLine", "Q\r\n\r\nQ\r\n",
             kStart + Prompt(1) + kQuestion + kEnd, 0},
        Case{"EndOfInputAtThePrompt", "V 1 2\r\n",
             kStart + Prompt(1) + Echo(1, "1.000", "2.000") + Prompt(2) + kQuestion + kEnd, 0},
        Case{"FinalLineIsWaitedForAndIgnored", "Q\r\nn\r\nanything\r\nmore\r\n",
             kStart + Prompt(1) + kQuestion + kEnd, 0}),
    CaseName());

TEGRIX_CASES_NEED("DriverTranscript.ClosedStandardOutputStopsAtTheTitleWritingNothing",
                  Need::kClosedStreams);
TEST(DriverTranscript, ClosedStandardOutputStopsAtTheTitleWritingNothing) {
  Result result = Execute(Session{.input = "Q\r\nn\r\n", .output_kind = OutputKind::kClosed});
  ExpectCleanEnd(result, 103);
}

TEGRIX_CASES_NEED("DriverTranscript.ClosedStandardInputStopsAfterThePrompt", Need::kClosedStreams);
TEST(DriverTranscript, ClosedStandardInputStopsAfterThePrompt) {
  Result result = Execute(Session{.input_kind = InputKind::kClosed});
  EXPECT_EQ(result.output, kStart + Prompt(1) + StopReport(104, "00010202"));
  EXPECT_EQ(result.status, 104);
}

TEST(DriverTranscript, ArgumentSkipsHelpAndQuestion) {
  Result result = Execute(Session{.arguments = {"missing.xy"}, .input = "n\r\n"});
  EXPECT_EQ(result.output, kTitle + kInputFromFile + "missing.xy\r\n" + kCouldNotOpenFile +
                               "missing.xy\r\n" + kFixIt + kExitPrompt);
  ExpectCleanEnd(result, 1);
}

TEST(DriverTranscript, EmptyArgumentCountsAsNone) {
  Result result = Execute(Session{.arguments = {""}, .input = "Q\r\nn\r\n"});
  EXPECT_EQ(result.output, kStart + Prompt(1) + kQuestion + kEnd);
}

TEST(DriverTranscript, StopReportFollowsEarlierTextWithoutLineBreak) {
  Result result = Execute(Session{.input = "V abc 2\r\n"});
  EXPECT_EQ(result.output, kStart + Prompt(1) + "Runtime error 106 at 00010203\r\n");
  EXPECT_EQ(result.status, 106);
}

// Questions about the program are answered alone on standard output: no title, no dialogue,
// no closing notice and no final prompt.
struct AnswerCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string first_line;
};

class CommandLineAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(CommandLineAnswer, IsWrittenAloneWithStatusZero) {
  const AnswerCase& c = GetParam();
  Result result = Execute(Session{.arguments = c.arguments, .input = "Q\r\nn\r\n\r\n"});
  ASSERT_EQ(result.output.substr(0, c.first_line.size()), c.first_line);
  EXPECT_EQ(result.output.find("TEGRIX v."), std::string::npos);
  EXPECT_EQ(result.output.find("Press ENTER"), std::string::npos);
  EXPECT_EQ(result.output.substr(result.output.size() - 2), "\r\n");
  ExpectCleanEnd(result, 0);
}

// The Windows program also answers the system's own way of asking.
bool IsWindowsProgram() {
  std::vector<std::string> words = CommandLine({});
  return words.back().ends_with(".exe");
}

const std::string kUsageLine =
    "Usage: tegrix [--report] [--unit U] [--format F] [--adjust] [--closed] [FILE]\r\n";

std::vector<AnswerCase> Answers() {
  std::vector<AnswerCase> cases = {
      {"Help", {"--help"}, kUsageLine},
      {"Version", {"--version"}, "tegrix " TEGRIX_VERSION "\r\n"},
      // Wherever they stand, whatever else the line holds.
      {"HelpAfterAFile", {"f.xy", "--help"}, kUsageLine},
      {"VersionAmongProblems",
       {"--bogus", "a.xy", "b.xy", "--version"},
       "tegrix " TEGRIX_VERSION "\r\n"},
  };
  if (IsWindowsProgram()) cases.push_back({"SlashQuestion", {"/?"}, kUsageLine});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLineAnswer, testing::ValuesIn(Answers()), CaseName());

TEST(CommandLineAnswer, VersionIsOneLine) {
  Result result = Execute(Session{.arguments = {"--version"}});
  EXPECT_EQ(result.output, "tegrix " TEGRIX_VERSION "\r\n");
}

// Without an option of ours the line reads as it always did: the first word is the file, the
// rest is ignored, and a word that only looks like an option names a file.
TEST(CommandLineAnswer, LineWithoutOurOptionsReadsAsBefore) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
      {{"a.xy", "b.xy", "-x"}, "a.xy"}, {{"-x", "a.xy"}, "-x"}, {{"-"}, "-"}};
  for (const auto& [arguments, file] : lines) {
    Result result = Execute(Session{.arguments = arguments, .input = "\r\n"});
    EXPECT_EQ(result.output, kTitle + kInputFromFile + file + "\r\n" + kCouldNotOpenFile + file +
                                 "\r\n" + kFixIt + kExitPrompt);
    ExpectCleanEnd(result, 1);
  }
}

// A file really named like an option is read when its name says it is a path.
TEST(CommandLineAnswer, FileNamedLikeAnOptionIsReadAsAPath) {
  for (const char* name : {"./--help", "--version.xy"}) {
    Result result = Execute(Session{.arguments = {name},
                                    .input = "\r\n",
                                    .files = {{"--help", "0 0\r\n"}, {"--version.xy", "0 0\r\n"}}});
    EXPECT_EQ(result.output.substr(0, kTitle.size()), kTitle) << name;
    EXPECT_NE(result.output.find(kInputFromFile + name + "\r\n"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.status, 1) << name;
  }
}

// The title shows the release's major and minor numbers; the packages and the manual name the
// whole version, that one or a patch level of it, never another.
TEST(Version, OfTheProjectIsTheTitlesOrAPatchLevelOfIt) {
  Result result = Execute(Session{});
  const std::string prefix = "*** TEGRIX v.";
  ASSERT_EQ(result.output.compare(0, prefix.size(), prefix), 0) << result.output;
  std::string title = result.output.substr(prefix.size());
  title.resize(title.find(' '));
  const std::string project = TEGRIX_VERSION;
  bool patch_level = project.size() > title.size() + 1 &&
                     project.compare(0, title.size() + 1, title + ".") == 0 &&
                     project.find_first_not_of("0123456789", title.size() + 1) == std::string::npos;
  EXPECT_TRUE(project == title || patch_level)
      << "the project's version is " << project << ", the title says v." << title;
}

}  // namespace
}  // namespace transcript
