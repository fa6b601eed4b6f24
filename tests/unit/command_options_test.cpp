/*
 * Checks how app::ParseCommandOptions turns the words after the program's name into a Request, a
 * file name and the report settings, and how app::ShowUsageProblem writes a refusal. Each parse
 * gets a char* array with "tegrix" as word zero and a closing nullptr, and a count that leaves the
 * name out, both inside platform::Arguments. The Options that come back are read only while those
 * strings are still alive, so each test keeps them in scope until its last check. The usage-line
 * tests run on the memory console of MemoryConsoleTest, which captures standard output and
 * standard error and counts the writes to each.
 */
#include "app/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens.h"
#include "case_name.h"
#include "memory_console.h"

namespace {

using app::Request;

// One row of the first table: the arguments and the answer expected, where file_name is compared
// only when request is kDataFile.
struct Case {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  // The single answer the parse must give for the whole line.
  Request request;
  const char* file_name;  // with kDataFile
};

class CommandOptions : public testing::TestWithParam<Case> {};

TEST_P(CommandOptions, AskTheProgramFor) {
  const Case& c = GetParam();
  // Word zero is the program's name, which the count handed over below leaves out.
  std::vector<std::string> texts = {"tegrix"};
  texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
  std::vector<char*> words;
  // data() gives a writable char* into each string, so words points into texts; texts must not
  // grow or be reassigned after this, or those pointers would go stale.
  for (std::string& text : texts) words.push_back(text.data());
  // The array ends in nullptr, as argv does.
  words.push_back(nullptr);
  // The count covers the arguments only, so for {"plot.xy"} it is 1 while words holds three
  // pointers: name, argument and nullptr.
  platform::Arguments arguments{static_cast<std::int32_t>(c.arguments.size()), words.data()};

  app::Options options = app::ParseCommandOptions(arguments);
  EXPECT_EQ(options.request, c.request);
  // Other requests carry no file name worth checking, so only kDataFile rows look at it.
  if (c.request == Request::kDataFile) {
    ASSERT_NE(options.file_name, nullptr);
    EXPECT_STREQ(options.file_name, c.file_name);
  }
  // The words are the caller's still, in their order: nothing was moved about.
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(words[i], texts[i].data());
}

// Without any report option the parse is lenient: words after the file are ignored, and anything
// but a whole --help or --version is taken as the file name. Those two are answered wherever they
// stand, even after a file or beside bad values. An unknown word before --help still gives kUsage,
// and after -- even --help is a file name.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandOptions,
    testing::Values(
        Case{"NoArgument", {}, Request::kDialogue, nullptr},
        Case{"Help", {"--help"}, Request::kUsage, nullptr},
        Case{"Version", {"--version"}, Request::kVersion, nullptr},
        Case{"FileName", {"plot.xy"}, Request::kDataFile, "plot.xy"},
        // Without an option of ours the words after the file are ignored, as they always were.
        Case{"WordsAfterTheFileAreIgnored",
             {"plot.xy", "other.da", "-x"},
             Request::kDataFile,
             "plot.xy"},
        Case{"UnknownWordAfterTheFile", {"plot.xy", "--colour"}, Request::kDataFile, "plot.xy"},
        // --help and --version are answered wherever they stand, whatever else is wrong.
        Case{"HelpAfterTheFile", {"plot.xy", "--help"}, Request::kUsage, nullptr},
        Case{"VersionAfterTwoFiles", {"a.xy", "b.da", "--version"}, Request::kVersion, nullptr},
        Case{"HelpBesideBadValues",
             {"--report", "--unit", "yd", "--format=", "--help"},
             Request::kUsage,
             nullptr},
        Case{"FileReallyNamedHelp", {"./--help"}, Request::kDataFile, "./--help"},
        Case{"DoubleDashEndsTheOptions", {"--", "--help"}, Request::kDataFile, "--help"},
        Case{"DoubleDashAlone", {"--"}, Request::kDialogue, nullptr},
        // Only a whole name is an option; anything else reads as the file name it always was.
        Case{"BeginningOfAName", {"--hel"}, Request::kDataFile, "--hel"},
        Case{"UnknownLongWord", {"--plot.xy"}, Request::kDataFile, "--plot.xy"},
        Case{"SingleDashWord", {"-plot.xy"}, Request::kDataFile, "-plot.xy"},
        Case{"LoneDash", {"-"}, Request::kDataFile, "-"},
        Case{"ValueGivenToAnOptionWithout", {"--help=x.xy"}, Request::kDataFile, "--help=x.xy"},
        Case{"UnknownWordBeforeHelp", {"-x", "--help"}, Request::kUsage, nullptr},
        Case{"DoubleDashThenAFileNamedLikeAnOption",
             {"--", "-x.xy", "--report"},
             Request::kDataFile,
             "-x.xy"},
        Case{"SlashQuestionIsAFileHere", {"/?"}, Request::kDataFile, "/?"}),
    CaseName());

// The options that ask for and shape the surveyor's report, and every way to get them wrong.
struct ReportCase {
  // Label that PrintTo shows for a failing row.
  const char* name;
  std::vector<std::string> arguments;
  Request request;
  const char* file_name;  // with kDataFile
  // unit, format, adjust and closed are compared only for rows that are not problems; problem rows
  // leave unit and format value-initialised with {}.
  geometry::Unit unit;
  report::ReportFormat format;
  bool adjust;
  const char* problem = nullptr;  // with kUsageProblem, and the word it names
  const char* word = nullptr;
  // Defaulted along with problem and word, so most rows stop after adjust and only the --closed
  // rows spell out all ten fields.
  bool closed = false;
};

// gtest calls this to print a parameter, so a failing row is shown by its name instead of the raw
// bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportOptions : public testing::TestWithParam<ReportCase> {};

// The words of a command line as the platform hands them over, kept alive for the options that
// point into them.
struct CommandWords {
  // Owns the strings, with the program's name first.
  std::vector<std::string> texts;
  // Pointers into texts followed by nullptr. Filled only once texts is complete, because growing
  // texts moves its strings and their short-string buffers with them.
  std::vector<char*> words;
};

// Builds the same array as the first test does, but into line. line must come in empty, because
// words is only appended to.
app::Options Parse(const std::vector<std::string>& arguments, CommandWords& line) {
  line.texts = {"tegrix"};
  line.texts.insert(line.texts.end(), arguments.begin(), arguments.end());
  for (std::string& text : line.texts) line.words.push_back(text.data());
  line.words.push_back(nullptr);
  // The braces make platform::Arguments from the count of arguments, without the name, and the
  // array.
  return app::ParseCommandOptions({static_cast<std::int32_t>(arguments.size()), line.words.data()});
}

TEST_P(ReportOptions, AskForTheReport) {
  const ReportCase& c = GetParam();
  CommandWords line;
  app::Options options = Parse(c.arguments, line);
  // ASSERT, so a wrong request stops the row before checks whose meaning depends on it.
  ASSERT_EQ(options.request, c.request);
  // A refusal carries only which problem it is and the word it names, both compared by content.
  if (c.request == Request::kUsageProblem) {
    EXPECT_STREQ(options.problem, c.problem);
    EXPECT_STREQ(options.word, c.word);
    return;
  }
  // Every accepted row here asks for the report, either by --report or by an option that shapes
  // it, so the flag must be set in each.
  EXPECT_TRUE(options.report);
  // A dialogue row must leave file_name null, not pointing at an empty string.
  if (c.file_name == nullptr) {
    EXPECT_EQ(options.file_name, nullptr);
  } else {
    EXPECT_STREQ(options.file_name, c.file_name);
  }
  // kNone and kText are what rows expect when no --unit or --format is given.
  EXPECT_EQ(options.unit, c.unit);
  EXPECT_EQ(options.format, c.format);
  EXPECT_EQ(options.adjust, c.adjust);
  EXPECT_EQ(options.closed, c.closed);
}

using geometry::Unit;
using report::ReportFormat;

// Once any report option is on the line, the parse turns strict, unlike the lenient table above.
// Values may follow an equals sign or come as the next word. An unknown option, an abbreviation or
// a second file is refused instead of ignored, and so is an empty value or "-" as the data file.
// --unit, --format, --adjust and --closed each turn the report on by themselves.
// TwoFilesAroundAnOption is refused only because --unit=m is there, where
// WordsAfterTheFileAreIgnored in the table above is accepted.
INSTANTIATE_TEST_SUITE_P(
    Words, ReportOptions,
    testing::Values(ReportCase{"ReportOnAFile",
                               {"--report", "a.xy"},
                               Request::kDataFile,
                               "a.xy",
                               Unit::kNone,
                               ReportFormat::kText,
                               false},
                    ReportCase{"ReportWithTheDialogue",
                               {"--report"},
                               Request::kDialogue,
                               nullptr,
                               Unit::kNone,
                               ReportFormat::kText,
                               false},
                    ReportCase{"ValuesAfterAnEqualsSign",
                               {"--report", "--unit=usft", "--format=json", "--adjust", "a.da"},
                               Request::kDataFile,
                               "a.da",
                               Unit::kSurveyFoot,
                               ReportFormat::kJson,
                               true},
                    ReportCase{"ValuesAsTheNextWord",
                               {"--unit", "ft", "--format", "csv", "--report", "a.xy"},
                               Request::kDataFile,
                               "a.xy",
                               Unit::kFoot,
                               ReportFormat::kCsv,
                               false},
                    ReportCase{"Metres",
                               {"--report", "--unit", "m", "a.xy"},
                               Request::kDataFile,
                               "a.xy",
                               Unit::kMetre,
                               ReportFormat::kText,
                               false},
                    ReportCase{"UnknownUnit",
                               {"--report", "--unit", "yd", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown unit",
                               "yd"},
                    ReportCase{"UnknownFormat",
                               {"--report", "--format=xml", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown format",
                               "xml"},
                    ReportCase{"MissingValue",
                               {"--report", "--unit"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "missing value",
                               "--unit"},
                    ReportCase{"UnknownOptionWithReport",
                               {"--report", "--colour", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown option",
                               "--colour"},
                    ReportCase{"UnknownOptionBeforeReport",
                               {"--colour", "--report", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown option",
                               "--colour"},
                    ReportCase{"AbbreviatedReport",
                               {"--report", "--adj", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown option",
                               "--adj"},
                    // Each option that shapes the report asks for it.
                    ReportCase{"UnitWithoutReport",
                               {"--unit", "m", "a.xy"},
                               Request::kDataFile,
                               "a.xy",
                               Unit::kMetre,
                               ReportFormat::kText,
                               false},
                    ReportCase{"AdjustWithoutReport",
                               {"--adjust", "a.da"},
                               Request::kDataFile,
                               "a.da",
                               Unit::kNone,
                               ReportFormat::kText,
                               true},
                    ReportCase{"ClosedWithoutReport",
                               {"--closed", "a.da"},
                               Request::kDataFile,
                               "a.da",
                               Unit::kNone,
                               ReportFormat::kText,
                               false,
                               nullptr,
                               nullptr,
                               true},
                    ReportCase{"FormatWithTheDialogue",
                               {"--format", "json"},
                               Request::kDialogue,
                               nullptr,
                               Unit::kNone,
                               ReportFormat::kJson,
                               false},
                    // Options may follow the file, or stand on both sides of it.
                    ReportCase{"ReportAfterTheFile",
                               {"a.xy", "--report"},
                               Request::kDataFile,
                               "a.xy",
                               Unit::kNone,
                               ReportFormat::kText,
                               false},
                    ReportCase{"OptionsAroundTheFile",
                               {"--unit", "ft", "a.da", "--adjust", "--format=csv", "--closed"},
                               Request::kDataFile,
                               "a.da",
                               Unit::kFoot,
                               ReportFormat::kCsv,
                               true,
                               nullptr,
                               nullptr,
                               true},
                    ReportCase{"DoubleDashEndsTheOptions",
                               {"--report", "--", "--adjust"},
                               Request::kDataFile,
                               "--adjust",
                               Unit::kNone,
                               ReportFormat::kText,
                               false},
                    ReportCase{"TwoFiles",
                               {"--report", "a.xy", "b.da"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "more than one file",
                               "b.da"},
                    ReportCase{"TwoFilesAroundAnOption",
                               {"a.xy", "--unit=m", "b.da"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "more than one file",
                               "b.da"},
                    ReportCase{"EmptyValueAfterAnEqualsSign",
                               {"--format=", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "empty value",
                               "--format="},
                    ReportCase{"EmptyValueAsTheNextWord",
                               {"--unit", "", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "empty value",
                               "--unit"},
                    ReportCase{"UnknownOptionAfterTheFile",
                               {"a.xy", "--report", "-v"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown option",
                               "-v"},
                    ReportCase{"UnknownOptionBesideAUnit",
                               {"--bogus", "--unit", "m", "a.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown option",
                               "--bogus"},
                    // The first problem on the line is the one named.
                    ReportCase{"FirstOfTwoProblems",
                               {"--unit=yd", "--bogus", "a.xy", "b.xy"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "unknown unit",
                               "yd"},
                    ReportCase{"StandardInputAsTheFile",
                               {"--report", "-"},
                               Request::kUsageProblem,
                               nullptr,
                               {},
                               {},
                               false,
                               "standard input cannot be a data file",
                               "-"}),
    CaseName());

// The scan starts afresh on every call, whatever the one before left behind.
TEST(CommandOptionsAgain, SecondParseStartsOver) {
  // Both arrays share the name's storage, and each call is given a count of 1.
  std::string name = "tegrix", help = "--help", file = "a.xy";
  char* first[] = {name.data(), help.data(), nullptr};
  char* second[] = {name.data(), file.data(), nullptr};
  // The parse that stops at --help goes first, so whatever scan state it leaves behind reaches the
  // second call.
  EXPECT_EQ(app::ParseCommandOptions({1, first}).request, Request::kUsage);
  app::Options options = app::ParseCommandOptions({1, second});
  // A scan resumed part-way would start past a.xy and find no file, so kDataFile here shows the
  // scan began at the first argument.
  EXPECT_EQ(options.request, Request::kDataFile);
  EXPECT_STREQ(options.file_name, "a.xy");
}

// A usage problem is one line on standard error, in one write; standard output stays empty.
class UsageProblemLine : public MemoryConsoleTest {
 protected:
  // The base SetUp runs first, so the memory console exists before standard output is made a pipe
  // for the tests below to watch.
  void SetUp() override {
    MemoryConsoleTest::SetUp();
    platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  }
};

TEST_F(UsageProblemLine, NamesTheProblemAndTheWord) {
  // A character device, as a terminal is, for standard error.
  platform::memory::SetStandardError(platform::HandleKind::kCharacter);
  app::ShowUsageProblem(app::problems::kUnknownUnit, "km");
  // The line is the program's name, the problem, the word, two spaces and the pointer to --help,
  // then CR LF.
  EXPECT_EQ(platform::memory::ErrorsWritten(),
            "tegrix: unknown unit: km  (tegrix --help shows the usage)\r\n");
  // The whole line goes out as one write, not one write per piece.
  EXPECT_EQ(platform::memory::ErrorWriteCount(), 1);
  // Counts writes to standard output, which must be none.
  EXPECT_EQ(platform::memory::WriteCount(), 0);
}

// A word the user gave cannot move a terminal's cursor, and a long one is cut.
TEST_F(UsageProblemLine, ShowsControlBytesAsQuestionMarksAndCutsALongWord) {
  platform::memory::SetStandardError(platform::HandleKind::kCharacter);
  // ESC and DEL each come out as ?, while the printable "[2J" between them stays, so no escape
  // byte reaches the terminal.
  app::ShowUsageProblem(app::problems::kUnknownOption, "--\x1b[2J\x7f");
  EXPECT_EQ(platform::memory::ErrorsWritten(),
            "tegrix: unknown option: --?[2J?  (tegrix --help shows the usage)\r\n");
  // Clears the first line and its counts, so the next check sees only its own output.
  ResetConsole();
  // A pipe this time, so the same shaping applies to either kind of standard error.
  platform::memory::SetStandardError(platform::HandleKind::kPipe);
  const std::string longest(200, 'a');
  // The word is 204 characters long. The line keeps its first 200 characters and marks the cut
  // with "...".
  app::ShowUsageProblem(app::problems::kMoreThanOneFile, longest + "b.xy");
  EXPECT_EQ(platform::memory::ErrorsWritten(),
            "tegrix: more than one file: " + longest + "...  (tegrix --help shows the usage)\r\n");
  // The cut line still goes out in a single write.
  EXPECT_EQ(platform::memory::ErrorWriteCount(), 1);
}

// The exit status says it all the same: neither a failing nor a missing standard error
// leaves a code for a later check to stop on.
TEST_F(UsageProblemLine, FailureOnStandardErrorIsIgnored) {
  // A pipe whose writes fail with kErrorDiskFull.
  platform::memory::SetStandardError(platform::HandleKind::kPipe, platform::kErrorDiskFull);
  app::ShowUsageProblem(app::problems::kMissingValue, "--unit");
  // The write is still tried once, even though it fails.
  EXPECT_EQ(platform::memory::ErrorWriteCount(), 1);
  // TakeIoError gives 0, so the failed write left no code behind.
  EXPECT_EQ(console::TakeIoError(), 0);
  ResetConsole();
  // Standard error is not set up again after the reset, which is the missing case the comment
  // above names, and this call must not leave a code either.
  app::ShowUsageProblem(app::problems::kMissingValue, "--unit");
  EXPECT_EQ(console::TakeIoError(), 0);
}

}  // namespace
