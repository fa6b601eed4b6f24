// File mode: `tegrix NAME` reads a coordinate (.XY) or traverse (.DA) file, reports its area
// once and ends with status 0, or says in one line why it cannot and ends with status 1; either
// way it first waits for ENTER (here standard input is empty, so it does not wait).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "capture/dialogue_texts.h"
#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

const std::string kTooFew = capture::texts::kTooFewVertices;

// How a run ends: the lines after "Input from file" and the exit status.
struct Ending {
  std::string rest;
  int status;
};
// A good run: the area report, status 0.
Ending Reports(int count, const std::string& area) {
  return {AreaReport(count, area) + kExitPrompt, 0};
}
// A data file that cannot be used: the reason, the failure line, status 1.
Ending Fails(const std::string& message) {
  return {message + "\r\n" + kFixIt + kExitPrompt, 1};
}
// A run-time stop: its report line, its number as the status.
Ending Stops(int number, const std::string& location) {
  return {StopReport(number, location), number};
}

std::string Transcript(const std::string& name, const std::string& rest) {
  return kTitle + kInputFromFile + name + "\r\n" + rest;
}

// The right triangle (0, 0), (4, 0), (4, 3): N 3, area 6.
const std::string kTriangle = Lines({"0 0", "4 0", "4 3"});
// The traverse of the square (0, 0), (10, 0), (10, 10), (0, 10): N 4, area 100.
const std::string kSquareLegs = Lines({"10 90", "10 0", "10 270"});

// `count` coordinate records: a strip of unit height along the x axis, its bottom edge cut
// into unit steps. Area count - 3.
std::string StripRecords(int count) {
  std::string records;
  for (int x = 0; x <= count - 3; ++x) records += std::to_string(x) + " 0\r\n";
  return records + std::to_string(count - 3) + " 1\r\n0 1\r\n";
}

// `count` traverse legs walking the same kind of strip: unit steps east, one north, and one
// long leg west. count + 1 vertices with the origin; area count - 2.
std::string StripLegs(int count) {
  std::string legs;
  for (int i = 0; i < count - 2; ++i) legs += "1 90\r\n";
  return legs + "1 0\r\n" + std::to_string(count - 2) + " 270\r\n";
}

struct Case : test_cases::Named {
  std::string file;                  // the argument, and the name of the file when it exists
  std::optional<std::string> bytes;  // the file's contents; none: there is no such file
  Ending end;
};

class FileTranscript : public testing::TestWithParam<Case> {};

TEST_P(FileTranscript, WritesExactlyTheseBytes) {
  const Case& c = GetParam();
  Session session{.arguments = {c.file}};
  if (c.bytes) session.files = {{c.file, *c.bytes}};
  Result result = Execute(session);
  EXPECT_EQ(result.output, Transcript(c.file, c.end.rest));
  ExpectCleanEnd(result, c.end.status);
  ExpectLineFeedTwinAlike(session, result);
}

// The extension decides the layout: the same records would give N 4 as a traverse and N 3 as
// coordinates, so a file read in the wrong layout shows.
INSTANTIATE_TEST_SUITE_P(
    Extensions, FileTranscript,
    testing::Values(Case{"LowerXy", "poly.xy", kTriangle, Reports(3, "6.000")},
                    Case{"UpperXy", "poly.XY", kTriangle, Reports(3, "6.000")},
                    Case{"MixedXy", "poly.xY", kTriangle, Reports(3, "6.000")},
                    Case{"MixedXy2", "poly.Xy", kTriangle, Reports(3, "6.000")},
                    Case{"LowerDa", "poly.da", kSquareLegs, Reports(4, "100.000")},
                    Case{"UpperDa", "poly.DA", kSquareLegs, Reports(4, "100.000")},
                    Case{"MixedDa", "poly.dA", kSquareLegs, Reports(4, "100.000")},
                    Case{"MixedDa2", "poly.Da", kSquareLegs, Reports(4, "100.000")},
                    Case{"NameIsAllExtension", ".xy", kTriangle, Reports(3, "6.000")},
                    Case{"LongerExtension", "poly.xyz", kTriangle, Fails(kWrongExtension)},
                    Case{"FourLetterExtension", "poly.dat", kSquareLegs, Fails(kWrongExtension)},
                    Case{"NoPoint", "polyxy", kTriangle, Fails(kWrongExtension)},
                    Case{"TwoCharacterName", "xy", kTriangle, Fails(kWrongExtension)},
                    // The file is opened before its extension is looked at.
                    Case{"MissingWithRightExtension", "missing.xy", std::nullopt,
                         Fails(kCouldNotOpenFile + "missing.xy")},
                    Case{"MissingWithWrongExtension", "missing.txt", std::nullopt,
                         Fails(kCouldNotOpenFile + "missing.txt")}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Layouts, FileTranscript,
    testing::Values(
        Case{"LastRecordWithoutLineEnd", "t.xy", "0 0\r\n4 0\r\n4 3", Reports(3, "6.000")},
        Case{"TextAfterTheNumbersIgnored", "t.xy", Lines({"0 0 corner A", "4 0\tB", "4 3 ;C"}),
             Reports(3, "6.000")},
        Case{"BlankLinesBetweenRecords", "t.xy", "\r\n0 0\r\n\r\n  \t\r\n4 0\r\n\r\n4 3\r\n",
             Reports(3, "6.000")},
        Case{"RecordOverTwoLines", "t.xy", Lines({"0 0", "4", "0", "4 3"}), Reports(3, "6.000")},
        Case{"LoneCarriageReturns", "t.xy", "0 0\r4 0\r4 3\r", Reports(3, "6.000")},
        // A lone LF ends a line as CR LF does (every CR LF case also runs with LF alone).
        Case{"LineFeedsOnly", "t.xy", "0 0\n4 0\n4 3\n", Reports(3, "6.000")},
        Case{"LineFeedsOnlyTraverse", "t.da", "10 90\n10 0\n10 270\n", Reports(4, "100.000")},
        Case{"LineEndsMixed", "t.xy", "0 0\r\n4 0\n4 3\r", Reports(3, "6.000")},
        // Without the byte 26 the vertex (0, 9) would make the area 24.
        Case{"EndOfDataByte", "t.xy", kTriangle + "\x1a" + "0 9\r\n", Reports(3, "6.000")},
        Case{"EmptyFile", "t.xy", "", Fails(kTooFew)},
        Case{"EmptyTraverseFile", "t.da", "", Fails(kTooFew)},
        Case{"TwoRecords", "t.xy", Lines({"0 0", "4 0"}), Fails(kTooFew)},
        // The origin makes the third vertex: (0, 0), (10, 0), (10, 10).
        Case{"TwoLegs", "t.da", Lines({"10 90", "10 0"}), Reports(3, "50.000")},
        Case{"OneLeg", "t.da", Lines({"10 90"}), Fails(kTooFew)}),
    CaseName());

// Blanks, TABs and line ends after the last record add no vertex; a record cut short by the
// end of the data is refused.
INSTANTIATE_TEST_SUITE_P(
    TrailingData, FileTranscript,
    testing::Values(
        Case{"TrailingEmptyLine", "t.xy", kTriangle + "\r\n", Reports(3, "6.000")},
        Case{"TrailingBlanksAndTabs", "t.xy", "0 0 \t\r\n4 0\t \r\n4 3  \t \r\n \t  ",
             Reports(3, "6.000")},
        // A phantom vertex (0, 0) here would not repeat the first one, and would give 5.500.
        Case{"TrailingEmptyLineOffTheOrigin", "t.xy", Lines({"1 1", "5 1", "5 4", ""}),
             Reports(3, "6.000")},
        Case{"TrailingEmptyLinesTraverse", "t.da", kSquareLegs + "\r\n \r\n\t",
             Reports(4, "100.000")},
        Case{"LastRecordOneNumber", "t.xy", Lines({"0 0", "4 0", "4"}),
             Fails(kErrorReadingLine + "3")},
        Case{"LastRecordOneNumberNoLineEnd", "t.xy", "0 0\r\n4 0\r\n4 ",
             Fails(kErrorReadingLine + "3")},
        Case{"RecordCutByEndOfDataByte", "t.xy", "0 0\r\n4 0\r\n4\x1a 3\r\n",
             Fails(kErrorReadingLine + "3")},
        Case{"LastLegOneNumber", "t.da", Lines({"10 90", "10 0", "10"}),
             Fails(kErrorReadingLine + "3")}),
    CaseName());

// An unreadable number names its record: records are counted, not lines, and the origin of a
// traverse is not a record.
INSTANTIATE_TEST_SUITE_P(
    BadNumbers, FileTranscript,
    testing::Values(
        Case{"WordAsValue", "t.xy", Lines({"0 0", "4 north", "4 3"}),
             Fails(kErrorReadingLine + "2")},
        Case{"WordAfterBlankLines", "t.xy", Lines({"", "0 0", "", "4 0", "", "4 north"}),
             Fails(kErrorReadingLine + "3")},
        Case{"WordAfterRecordOverTwoLines", "t.xy", Lines({"0 0", "4", "0", "north 3"}),
             Fails(kErrorReadingLine + "3")},
        Case{"WordInTraverse", "t.da", Lines({"10 90", "10 north", "10 270"}),
             Fails(kErrorReadingLine + "2")},
        Case{"WordAsFirstRecord", "t.da", Lines({"north 10"}), Fails(kErrorReadingLine + "1")},
        Case{"CommaDecimal", "t.xy", Lines({"0 0", "4,5 0", "4 3"}),
             Fails(kErrorReadingLine + "2")},
        // A value beyond the double range stops the program when the record is stored.
        Case{"BeyondDoubleRange", "t.xy", Lines({"0 0", "1e400 0", "4 3"}), Stops(205, "00010303")},
        Case{"BeyondDoubleRangeSecondValue", "t.xy", Lines({"0 0", "4 -1e400", "4 3"}),
             Stops(205, "00010303")},
        Case{"BeyondDoubleRangeTraverse", "t.da", Lines({"10 90", "1e400 0"}),
             Stops(205, "00010303")},
        // Each leg fits, but the second one carries x past the double range.
        Case{"TraverseRunsOutOfRange", "t.da", Lines({"1.5e308 90", "1.5e308 90"}),
             Stops(205, "00010208")}),
    CaseName());

// The store holds 256 vertices; with the origin a traverse file has room for 255 legs.
INSTANTIATE_TEST_SUITE_P(
    Limits, FileTranscript,
    testing::Values(Case{"Coordinates256", "big.xy", StripRecords(256), Reports(256, "253.000")},
                    Case{"Coordinates257", "big.xy", StripRecords(257), Fails(kTooManyVertices)},
                    Case{"Traverse255", "big.da", StripLegs(255), Reports(256, "253.000")},
                    Case{"Traverse256", "big.da", StripLegs(256), Fails(kTooManyVertices)},
                    // The limit is checked after the record is read: a bad 257th still says so.
                    Case{"BadRecord257", "big.xy", StripRecords(256) + "x 0\r\n",
                         Fails(kErrorReadingLine + "257")}),
    CaseName());

// Two legs from the origin whose area's last decimal rests on the last bit of a sine or cosine:
// each prints the area of the correctly rounded values, on every processor and build.
INSTANTIATE_TEST_SUITE_P(CorrectlyRoundedSines, FileTranscript,
                         testing::Values(Case{"CosineOf585", "t.da",
                                              Lines({"103078.87 561", "9040919 585"}),
                                              Reports(3, "189524575048.086")},
                                         Case{"SineAndCosineOfMinus253", "t.da",
                                              Lines({"8474759.890 -253.085", "3271.47 259.8"}),
                                              Reports(3, "6318204207.747")},
                                         Case{"CosineOfMinus221ThinTriangle", "t.da",
                                              Lines({"35.846 -674.007", "9192183 -221.76"}),
                                              Reports(3, "164624816.923")}),
                         CaseName());

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ShippedFile(const std::string& name) {
  return std::string(TEGRIX_SOURCE_DIR) + "/" + name;
}

// The last line of an area report, as a run prints it.
std::string AreaLine(const std::string& output) {
  std::size_t start = output.find("Done. N: ");
  if (start == std::string::npos) return "";
  start = output.rfind('\n', start) + 1;
  return output.substr(start, output.find('\n', start) + 1 - start);
}

// The sample parcel as map grid coordinates and as the traverse walked from its first corner.
TEST(FileTranscript, SampleParcelFilesAgree) {
  std::string coordinates = ShippedFile("examples/parcel.xy");
  std::string traverse = ShippedFile("examples/parcel.da");
  Result from_coordinates = Execute(Session{.arguments = {coordinates}});
  Result from_traverse = Execute(Session{.arguments = {traverse}});
  EXPECT_EQ(from_coordinates.output, Transcript(coordinates, Reports(6, "2723.082").rest));
  ExpectCleanEnd(from_coordinates, 0);
  ExpectCleanEnd(from_traverse, 0);
  EXPECT_EQ(AreaLine(from_traverse.output), AreaLine(from_coordinates.output));
  EXPECT_NE(AreaLine(from_traverse.output), "");
}

// The user's guide and the samples are DOS text: every line ends in CR LF.
TEST(FileTranscript, ShippedTextFilesEndLinesWithCrLf) {
  for (const char* name : {"readme.1st", "examples/parcel.xy", "examples/parcel.da"}) {
    std::string text = ReadAll(ShippedFile(name));
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    for (std::size_t i = 0; i < text.size(); ++i) {
      bool line_end_pair = text[i] == '\r' ? (i + 1 < text.size() && text[i + 1] == '\n')
                                           : text[i] != '\n' || (i > 0 && text[i - 1] == '\r');
      ASSERT_TRUE(line_end_pair) << name << " at byte " << i;
    }
  }
}

}  // namespace
}  // namespace transcript
