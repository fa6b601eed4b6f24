#include "app/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace {

using app::Request;

struct Case {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  Request request;
  const char* file_name;  // with kDataFile
};

class CommandOptions : public testing::TestWithParam<Case> {};

TEST_P(CommandOptions, AskTheProgramFor) {
  const Case& c = GetParam();
  std::vector<std::string> texts = {"tegrix"};
  texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
  std::vector<char*> words;
  for (std::string& text : texts) words.push_back(text.data());
  words.push_back(nullptr);
  platform::Arguments arguments{static_cast<std::int32_t>(c.arguments.size()), words.data()};

  app::Options options = app::ParseCommandOptions(arguments);
  EXPECT_EQ(options.request, c.request);
  if (c.request == Request::kDataFile) {
    ASSERT_NE(options.file_name, nullptr);
    EXPECT_STREQ(options.file_name, c.file_name);
  }
  // The words are the caller's still, in their order: nothing was moved about.
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(words[i], texts[i].data());
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandOptions,
    testing::Values(
        Case{"NoArgument", {}, Request::kDialogue, nullptr},
        Case{"Help", {"--help"}, Request::kUsage, nullptr},
        Case{"Version", {"--version"}, Request::kVersion, nullptr},
        Case{"FileName", {"plot.xy"}, Request::kDataFile, "plot.xy"},
        Case{"WordsAfterTheFileAreIgnored", {"plot.xy", "--help"}, Request::kDataFile, "plot.xy"},
        Case{"FileReallyNamedHelp", {"./--help"}, Request::kDataFile, "./--help"},
        Case{"DoubleDashEndsTheOptions", {"--", "--help"}, Request::kDataFile, "--help"},
        Case{"DoubleDashAlone", {"--"}, Request::kDialogue, nullptr},
        // Only a whole name is an option; anything else reads as the file name it always was.
        Case{"BeginningOfAName", {"--hel"}, Request::kDataFile, "--hel"},
        Case{"UnknownLongWord", {"--plot.xy"}, Request::kDataFile, "--plot.xy"},
        Case{"SingleDashWord", {"-plot.xy"}, Request::kDataFile, "-plot.xy"},
        Case{"LoneDash", {"-"}, Request::kDataFile, "-"},
        Case{"ValueGivenToAnOptionWithout", {"--help=x.xy"}, Request::kDataFile, "--help=x.xy"},
        Case{"UnknownWordBeforeHelp", {"-x", "--help"}, Request::kDataFile, "-x"},
        Case{"SlashQuestionIsAFileHere", {"/?"}, Request::kDataFile, "/?"}),
    CaseName());

// The scan starts afresh on every call, whatever the one before left behind.
TEST(CommandOptionsAgain, SecondParseStartsOver) {
  std::string name = "tegrix", help = "--help", file = "a.xy";
  char* first[] = {name.data(), help.data(), nullptr};
  char* second[] = {name.data(), file.data(), nullptr};
  EXPECT_EQ(app::ParseCommandOptions({1, first}).request, Request::kUsage);
  app::Options options = app::ParseCommandOptions({1, second});
  EXPECT_EQ(options.request, Request::kDataFile);
  EXPECT_STREQ(options.file_name, "a.xy");
}

}  // namespace
