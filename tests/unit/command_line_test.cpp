#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

using platform::kMaxArgumentLength;

// Every word of `line`, the program's name first, up to the first empty one.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  platform::CommandWord word;
  const char* cursor = line.c_str();
  for (;;) {
    cursor = platform::TakeWord(cursor, word);
    EXPECT_EQ(word.length, static_cast<std::int32_t>(std::strlen(word.text)));
    if (word.length == 0) return words;
    words.emplace_back(word.text, static_cast<std::size_t>(word.length));
  }
}

struct Case {
  const char* name;
  std::string line;
  std::vector<std::string> words;  // the program's name first
};

class CommandLineSplit : public testing::TestWithParam<Case> {};

TEST_P(CommandLineSplit, GivesTheseWords) {
  const Case& c = GetParam();
  EXPECT_EQ(Words(c.line), c.words);
}

// The program is given the same words, as getopt_long takes them: the name first, then the
// arguments, then nullptr.
TEST_P(CommandLineSplit, GivesTheProgramTheSameWords) {
  const Case& c = GetParam();
  platform::SplitArguments split;
  platform::SplitCommandLine(c.line.c_str(), split);
  std::vector<std::string> expected = c.words.empty() ? std::vector<std::string>{""} : c.words;
  ASSERT_EQ(split.ArgumentCount(), static_cast<std::int32_t>(expected.size()) - 1);
  ASSERT_EQ(split.words.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(split.words[i], expected[i]);
  EXPECT_EQ(split.words.back(), nullptr);
}

const std::string kFull(kMaxArgumentLength, 'a');

INSTANTIATE_TEST_SUITE_P(
    Separators, CommandLineSplit,
    testing::Values(
        Case{"EmptyLine", "", {}}, Case{"OnlySeparators", " \t\r\n", {}},
        Case{"ProgramAlone", "tegrix.exe", {"tegrix.exe"}},
        Case{"OneArgument", "tegrix.exe plot.xy", {"tegrix.exe", "plot.xy"}},
        Case{"RunsOfBlanksAndTabs", "  tegrix.exe \t a   b\t", {"tegrix.exe", "a", "b"}},
        // Octal escapes: 001, 037 (unit separator) and 032 (Ctrl-Z) are control codes.
        Case{"EveryControlCodeSeparates", "p\001a\037b\r\nc\032d", {"p", "a", "b", "c", "d"}},
        Case{"DeleteAndHighBytesAreOrdinary", "p \x7f \x80\xff", {"p", "\x7f", "\x80\xff"}},
        Case{"BackslashIsOrdinary", "p C:\\data\\plot.xy", {"p", "C:\\data\\plot.xy"}}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Quotes, CommandLineSplit,
    testing::Values(Case{"QuotedBlanksStay", "p \"my plot.xy\" x", {"p", "my plot.xy", "x"}},
                    Case{"PiecesJoin", "p a\"b c\"d\"e\"", {"p", "ab cde"}},
                    Case{"UnclosedQuoteRunsToTheEnd", "p \"a b\t", {"p", "a b\t"}},
                    Case{"EmptySectionInsideAWord", "p a\"\"b", {"p", "ab"}},
                    Case{"QuotedProgramName",
                         "\"C:\\Program Files\\tegrix.exe\" plot.xy",
                         {"C:\\Program Files\\tegrix.exe", "plot.xy"}},
                    // A backslash does not escape a quote: the quote opens a section instead.
                    Case{"BackslashBeforeQuote", "p a\\\"b c\" d", {"p", "a\\b c", "d"}},
                    Case{"QuotedSeparatorIsAnArgument", "p \" \"", {"p", " "}},
                    Case{"LoneQuoteAtTheEndIsEmpty", "p a \"", {"p", "a"}}),
    CaseName());

// A pair of quotes at the start of a word goes with the separators after it.
INSTANTIATE_TEST_SUITE_P(
    LeadingQuotePairs, CommandLineSplit,
    testing::Values(Case{"EmptyArgumentIsNone", "p \"\"", {"p"}},
                    Case{"NextArgumentMovesUp", "p \"\" b.xy c", {"p", "b.xy", "c"}},
                    Case{"SeveralPairs", "p \"\" \t\"\" b", {"p", "b"}},
                    Case{"PairThenWordWithoutBlank", "p \"\"b", {"p", "b"}},
                    Case{"PairThenQuotedSection", "p \"\"\"a b\"", {"p", "a b"}},
                    Case{"PairInsteadOfProgramName", "\"\" a b", {"a", "b"}},
                    Case{"ThreeQuotesAreNothing", "p \"\"\"", {"p"}}),
    CaseName());

// Outside quotes a word ends at kMaxArgumentLength characters and the rest moves on; inside
// quotes the excess is dropped up to the closing quote.
INSTANTIATE_TEST_SUITE_P(
    LongWords, CommandLineSplit,
    testing::Values(
        Case{"ExactlyFull", "p " + kFull + " b", {"p", kFull, "b"}},
        Case{"RestBecomesTheNextArgument", "p " + kFull + "bc d", {"p", kFull, "bc", "d"}},
        Case{"CutRepeatedly", "p " + kFull + kFull + "z", {"p", kFull, kFull, "z"}},
        Case{"QuoteAfterAFullWordStartsTheNext", "p " + kFull + "\"b c\"", {"p", kFull, "b c"}},
        Case{"QuotedPartFillsAndOverflows",
             "p x\"" + kFull + " more\"y z",
             {"p", std::string("x") + kFull.substr(1), "y", "z"}},
        Case{"QuotedPartEndsExactlyFull", "p \"" + kFull + "\"y", {"p", kFull, "y"}},
        Case{"LongProgramName", kFull + "bc d", {kFull, "bc", "d"}}),
    CaseName());

}  // namespace
