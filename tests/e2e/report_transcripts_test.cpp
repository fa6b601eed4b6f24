// `tegrix --report`: the surveyor's report of a data file alone on standard output (no title,
// no dialogue, no wait), the file mode's refusals on standard error with status 1, the option
// errors in one line there with status 2, and the report after each polygon of the dialogue,
// which stays as it was.
#include <gtest/gtest.h>

#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

const std::string kTriangle = Lines({"0 0", "4 0", "4 3"});
// A crossing square: its two halves cancel.
const std::string kBowTie = Lines({"0 0", "2 2", "2 0", "0 2"});

TEST(ReportTranscript, CsvOfAFileIsTheEdgeTableAloneAndReadsNoInput) {
  Result result = Execute(Session{.arguments = {"--report", "--format=csv", "plot.xy"},
                                  .input_kind = InputKind::kClosed,
                                  .files = {{"plot.xy", kTriangle}}});
  EXPECT_EQ(result.output,
            Lines({"from,to,length,azimuth_deg,azimuth_dms,bearing",
                   "0,1,4.000,90.000000,\"90°00'00.0\"\"\",\"N 90°00'00.0\"\" E\"",
                   "1,2,3.000,0.000000,\"0°00'00.0\"\"\",\"N 0°00'00.0\"\" E\"",
                   "2,0,5.000,233.130102,\"233°07'48.4\"\"\",\"S 53°07'48.4\"\" W\""}));
  ExpectCleanEnd(result, 0);
}

TEST(ReportTranscript, JsonOfABowTieNamesItsCrossingPair) {
  Result result =
      Execute(Session{.arguments = {"--report", "--format", "json", "--unit", "m", "bow.xy"},
                      .files = {{"bow.xy", kBowTie}}});
  EXPECT_NE(result.output.find("\r\n  \"area\": 0.000,\r\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\r\n  \"crossings\": [[0, 2]],\r\n"), std::string::npos);
  EXPECT_NE(result.output.find("\r\n  \"area_acres\": 0.000\r\n}\r\n"), std::string::npos);
  EXPECT_EQ(result.output.substr(0, 3), "{\r\n");
  ExpectCleanEnd(result, 0);
}

// A file as large as the store takes, in the default text layout.
TEST(ReportTranscript, TextOfTheLargestFile) {
  std::string records;
  for (int x = 0; x <= 253; ++x) records += std::to_string(x) + " 0\r\n";
  records += "253 1\r\n0 1\r\n";
  Result result =
      Execute(Session{.arguments = {"--report", "strip.xy"}, .files = {{"strip.xy", records}}});
  const std::string head =
      Lines({"    Survey report for strip.xy", "", "    Vertices:           256"});
  EXPECT_EQ(result.output.substr(0, head.size()), head);
  EXPECT_NE(result.output.find("    Area:               253.000 square units\r\n"),
            std::string::npos);
  EXPECT_NE(result.output.find("\r\n      256     1           1.000    180.000000    180°00'00.0\""
                               "   S 0°00'00.0\" E\r\n"),
            std::string::npos);
  ExpectCleanEnd(result, 0);
}

// Figures beyond the double range are said so; the program does not stop.
TEST(ReportTranscript, CoordinatesNearTheEndOfTheRangeAreSaid) {
  Result result =
      Execute(Session{.arguments = {"--report", "far.xy"},
                      .files = {{"far.xy", Lines({"-1e308 0", "1e308 0", "1e308 1e308"})}}});
  EXPECT_NE(result.output.find("    Area:               beyond the double range\r\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("    Perimeter:          beyond the double range\r\n"),
            std::string::npos);
  ExpectCleanEnd(result, 0);
}

// The file mode's own line, alone on standard error, and status 1: standard output holds a
// report or nothing.
struct RefusalCase {
  const char* name;
  std::string file;
  std::string bytes;  // empty: no such file
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ReportRefusal, IsTheFileModesLineWithStatusOne) {
  const RefusalCase& c = GetParam();
  Session session{.arguments = {"--report", c.file}};
  if (!c.bytes.empty()) session.files = {{c.file, c.bytes}};
  Result result = Execute(session);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, c.message + "\r\n");
  EXPECT_EQ(result.status, 1);
}

std::string TooManyRecords() {
  std::string records;
  for (int i = 0; i < 257; ++i) records += std::to_string(i) + " " + std::to_string(i % 2) + "\r\n";
  return records;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReportRefusal,
    testing::Values(
        RefusalCase{"Missing", "none.xy", "", kCouldNotOpenFile + "none.xy"},
        RefusalCase{"WrongExtension", "plot.txt", kTriangle, kWrongExtension},
        RefusalCase{"TooFew", "two.xy", Lines({"0 0", "1 0"}), capture::texts::kTooFewVertices},
        RefusalCase{"TooMany", "many.xy", TooManyRecords(), kTooManyVertices},
        RefusalCase{"BadRecord", "bad.da", Lines({"10 90", "10 north"}), kErrorReadingLine + "2"}),
    CaseName());

struct OptionErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string line;
};

void PrintTo(const OptionErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportOptionError : public testing::TestWithParam<OptionErrorCase> {};

// Nothing on standard output, so that `tegrix --report ... > out.json` never leaves an error
// in the file.
TEST_P(ReportOptionError, IsOneLineNamingItWithStatusTwo) {
  const OptionErrorCase& c = GetParam();
  Result result = Execute(
      Session{.arguments = c.arguments, .files = {{"a.xy", kTriangle}, {"b.da", kTriangle}}});
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, c.line + "  (tegrix --help shows the usage)\r\n");
  EXPECT_EQ(result.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ReportOptionError,
    testing::Values(
        OptionErrorCase{
            "UnknownUnit", {"--report", "--unit=yd", "a.xy"}, "tegrix: unknown unit: yd"},
        OptionErrorCase{"UnknownFormat",
                        {"--report", "--format", "xml", "a.xy"},
                        "tegrix: unknown format: xml"},
        OptionErrorCase{
            "MissingValue", {"--report", "--format"}, "tegrix: missing value: --format"},
        OptionErrorCase{"UnknownOption",
                        {"--report", "--verbose", "a.xy"},
                        "tegrix: unknown option: --verbose"},
        OptionErrorCase{"UnknownUnitBeforeJson",
                        {"--report", "--format", "json", "--unit", "km", "a.xy"},
                        "tegrix: unknown unit: km"},
        OptionErrorCase{"EmptyValue", {"--format=", "a.xy"}, "tegrix: empty value: --format="},
        OptionErrorCase{"UnknownOptionBeforeReport",
                        {"--bogus", "--report", "a.xy"},
                        "tegrix: unknown option: --bogus"},
        OptionErrorCase{
            "TwoFiles", {"--report", "a.xy", "b.da"}, "tegrix: more than one file: b.da"},
        OptionErrorCase{"StandardInputAsTheFile",
                        {"--report", "-"},
                        "tegrix: standard input cannot be a "
                        "data file: -"},
        // Known once the file is read: it has no legs.
        OptionErrorCase{"AdjustOnACoordinateFile",
                        {"--adjust", "a.xy"},
                        "tegrix: --adjust needs a traverse (.DA) "
                        "file: a.xy"}),
    CaseName());

// Options stand before or after the file, and each that shapes the report asks for it: the
// same report as with --report first.
TEST(ReportTranscript, OptionsAfterTheFileOrWithoutReportGiveTheSameReport) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
      {{"plot.xy", "--report"}, {"--report", "plot.xy"}},
      {{"--unit", "m", "plot.xy"}, {"--report", "--unit", "m", "plot.xy"}},
      {{"legs.da", "--format=csv", "--adjust"},
       {"--report", "--format=csv", "--adjust", "legs.da"}},
  };
  for (const auto& [given, usual] : pairs) {
    Session session{.arguments = given,
                    .input_kind = InputKind::kClosed,
                    .files = {{"plot.xy", kTriangle}, {"legs.da", Lines({"4 90", "3 0"})}}};
    Result result = Execute(session);
    session.arguments = usual;
    Result expected = Execute(session);
    ExpectCleanEnd(expected, 0);
    EXPECT_NE(expected.output, "");
    EXPECT_EQ(result.output, expected.output) << given[0];
    ExpectCleanEnd(result, 0);
  }
}

// The dialogue's bytes are those without the option; the report follows each area line.
TEST(ReportTranscript, DialogueIsUnchangedAndEachPolygonGetsItsReport) {
  const std::string input =
      Lines({"D 10 90", "D 10 0", "D 10 270", "C", "y", "V 0 0", "V 1 0", "V 1 1", "C", "n", ""});
  Result plain = Execute(Session{.input = input});
  Result reported = Execute(Session{.arguments = {"--report"}, .input = input});
  ExpectCleanEnd(reported, 0);
  const std::string area = "   Area: 100.000\r\n\r\n";
  const std::string first_report_start = "    Survey report\r\n";
  std::size_t after_area = plain.output.find(area) + area.size();
  ASSERT_EQ(reported.output.substr(0, after_area), plain.output.substr(0, after_area));
  ASSERT_EQ(reported.output.substr(after_area, first_report_start.size()), first_report_start);
  // Taking out each report leaves the plain dialogue.
  std::string without = reported.output;
  for (std::size_t start; (start = without.find(first_report_start)) != std::string::npos;) {
    std::size_t end = without.find("\r\n\r\n", without.find("     From    To", start)) + 4;
    without.erase(start, end - start);
  }
  EXPECT_EQ(without, plain.output);
  EXPECT_NE(reported.output.find("    Closing leg:        10.000 units at 180.000000\r\n"),
            std::string::npos);
  EXPECT_NE(reported.output.find("    Orientation:        counter-clockwise\r\n"),
            std::string::npos);
}

// The drawing as the page saves it: the crossing edges marked, a scale bar in the unit, and
// the same bytes on every build.
TEST(ReportTranscript, SvgOfABowTieMarksItsCrossingEdges) {
  Result result =
      Execute(Session{.arguments = {"--report", "--format", "svg", "--unit", "ft", "bow.xy"},
                      .input_kind = InputKind::kClosed,
                      .files = {{"bow.xy", kBowTie}}});
  const std::string head = Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" "
                                  "height=\"600\" viewBox=\"0 0 400 300\" role=\"img\" "
                                  "aria-label=\"Drawing of the polygon: 4 vertices\">"});
  EXPECT_EQ(result.output.substr(0, head.size()), head) << result.output;
  const std::string marks = Lines(
      {"<polygon class=\"edge\" points=\"80.00,270.00 320.00,30.00 320.00,270.00 80.00,30.00\"/>",
       "<line class=\"crossing\" data-edge=\"1-2\" x1=\"80.00\" y1=\"270.00\" x2=\"320.00\" "
       "y2=\"30.00\"/>",
       "<line class=\"crossing\" data-edge=\"3-4\" x1=\"320.00\" y1=\"270.00\" x2=\"80.00\" "
       "y2=\"30.00\"/>"});
  EXPECT_NE(result.output.find(marks), std::string::npos);
  const std::string end =
      Lines({"<g class=\"scale-bar\" data-length=\"0.5\"><path d=\"M12,285V290H72.00V285\"/><text "
             "x=\"42.00\" y=\"283.00\">0.5 ft</text></g>",
             "<g class=\"north\" transform=\"translate(382 24)\"><path d=\"M0,-14L6,6L0,2L-6,6Z\"/>"
             "<text x=\"0\" y=\"18\">N</text></g>",
             "</svg>"});
  EXPECT_TRUE(result.output.ends_with(end)) << result.output;
  ExpectCleanEnd(result, 0);
}

}  // namespace
}  // namespace transcript
