// The vertex dialogue as a user sees it: the command letters, how a line's numbers are read,
// the traverse legs, the entry limit, the stops a line can cause and several polygons in a row.
// Every case compares the whole standard output and the exit status.
#include <gtest/gtest.h>

#include <utility>

#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

const std::string kStart = kTitle + HelpScreen();
// The question answered with no (or with the end of the input), then the program's close.
const std::string kNoMore = kQuestion + ClosingNotice() + kExitPrompt;

const std::string& kDeleted = kLastVertexDeleted;
const std::string& kNothingToDelete = kNoVertexToDelete;
const std::string& kTooFew = kTooFewVertices;
const std::string kOrigin = Echo(1, "0.000", "0.000");
const std::string kClosed = "\r\n";  // the empty line C writes

// Code locations of the statements a stop can come from.
const std::string kVertexLine = "00010203";
const std::string kTraverseLine = "00010204";
const std::string kTraverseStep = "00010208";

struct Case : test_cases::Named {
  std::string input;
  std::string dialogue;  // everything after the help screen
  int status = 0;
};

class DialogueTranscript : public testing::TestWithParam<Case> {};

TEST_P(DialogueTranscript, WritesExactlyTheseBytes) {
  const Case& c = GetParam();
  Session session{.input = c.input};
  Result result = Execute(session);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, kStart + c.dialogue);
  ExpectCleanEnd(result, c.status);
  ExpectLineFeedTwinAlike(session, result);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DialogueTranscript,
    testing::Values(
        Case{"V", Lines({"V 1 2", "Q", "n"}),
             Prompt(1) + Echo(1, "1.000", "2.000") + Prompt(2) + kNoMore},
        Case{"LowerV", Lines({"v -3 1.25", "Q", "n"}),
             Prompt(1) + Echo(1, "-3.000", "1.250") + Prompt(2) + kNoMore},
        Case{"D", Lines({"V 5 5", "D 10 0", "Q", "n"}),
             Prompt(1) + Echo(1, "5.000", "5.000") + Prompt(2) + Echo(2, "5.000", "15.000") +
                 Prompt(3) + kNoMore},
        Case{"LowerD", Lines({"V 5 5", "d 10 180", "Q", "n"}),
             Prompt(1) + Echo(1, "5.000", "5.000") + Prompt(2) + Echo(2, "5.000", "-5.000") +
                 Prompt(3) + kNoMore},
        Case{"C", Lines({"V 0 0", "V 1 0", "V 0 1", "C", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "1.000") + Prompt(4) + kClosed +
                 AreaReport(3, "0.500") + kNoMore},
        Case{"LowerCWithTextAfterIt", Lines({"V 0 0", "V 2 0", "V 0 2", "c lose it", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "2.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "2.000") + Prompt(4) + kClosed +
                 AreaReport(3, "2.000") + kNoMore},
        Case{"CWithTwoVerticesKeepsThePolygonOpen", Lines({"V 0 0", "V 1 1", "C", "Q", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "1.000") +
                 Prompt(3) + kTooFew + Prompt(3) + kNoMore},
        Case{"CAtTheFirstPrompt", Lines({"C", "Q", "n"}),
             Prompt(1) + kTooFew + Prompt(1) + kNoMore},
        Case{"Q", Lines({"Q", "n"}), Prompt(1) + kNoMore},
        // The rest of the Q line is discarded, so the answer comes from the next line.
        Case{"LowerQWithTextAfterIt", Lines({"q uit y", "y", "Q", "n"}),
             Prompt(1) + kQuestion + Prompt(1) + kNoMore},
        Case{"QAfterVerticesReportsNothing", Lines({"V 0 0", "V 1 0", "V 0 1", "Q", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "1.000") + Prompt(4) + kNoMore},
        Case{"BAtTheFirstPrompt", Lines({"B", "Q", "n"}),
             Prompt(1) + kNothingToDelete + Prompt(1) + kNoMore},
        // The deleted (2, 2) must not be part of the triangle: it would make N 4 and area 4.
        Case{"BThenVReplacesTheLastVertex",
             Lines({"V 0 0", "V 2 2", "b", "V 4 0", "V 4 4", "C", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "2.000", "2.000") +
                 Prompt(3) + kDeleted + Prompt(2) + Echo(2, "4.000", "0.000") + Prompt(3) +
                 Echo(3, "4.000", "4.000") + Prompt(4) + kClosed + AreaReport(3, "8.000") +
                 kNoMore},
        Case{"BDownToNothing", Lines({"V 1 1", "B", "B", "Q", "n"}),
             Prompt(1) + Echo(1, "1.000", "1.000") + Prompt(2) + kDeleted + Prompt(1) +
                 kNothingToDelete + Prompt(1) + kNoMore}),
    CaseName());

// A first character that is not one of the ten command letters: the rest of the line is
// discarded and nothing is stored.
Case Rejected(std::string name, std::string line) {
  return Case{std::move(name), line + "\r\nQ\r\nn\r\n",
              Prompt(1) + kStartWith + Prompt(1) + kNoMore};
}

INSTANTIATE_TEST_SUITE_P(UnknownFirstCharacters, DialogueTranscript,
                         testing::Values(Rejected("BlankBeforeTheLetter", " V 1 2"),
                                         Rejected("TabBeforeTheLetter", "\tV 1 2"),
                                         Rejected("Digit", "1 2"), Rejected("Sign", "-1 2"),
                                         Rejected("Point", ".5 2"),
                                         Rejected("OtherUpperLetter", "X 1 2"),
                                         Rejected("OtherLowerLetter", "e 1 2"),
                                         Rejected("ByteAbove127", "\xC4 1 2"),
                                         Rejected("ControlCharacter", "\x01V 1 2")),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    LineReading, DialogueTranscript,
    testing::Values(
        // The CR of the empty line is its first character; the skip after it eats LF and the
        // whole next line, so V 1 2 is lost and only V 3 4 is stored.
        Case{"EmptyLineSwallowsTheNextLine", Lines({"", "V 1 2", "V 3 4", "Q", "n"}),
             Prompt(1) + kStartWith + Prompt(1) + Echo(1, "3.000", "4.000") + Prompt(2) + kNoMore},
        Case{"EmptyLineAsTheLastInput", Lines({""}), Prompt(1) + kStartWith + Prompt(1) + kNoMore},
        Case{"MissingNumberComesFromTheNextLine", Lines({"V 5", "7 extra", "Q", "n"}),
             Prompt(1) + Echo(1, "5.000", "7.000") + Prompt(2) + kNoMore},
        Case{"MissingAzimuthComesFromTheNextLine", Lines({"D 10", "90 degrees", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "10.000", "0.000") + Prompt(3) + kNoMore},
        Case{"NoSeparatorAfterTheLetter", Lines({"V1 2", "Q", "n"}),
             Prompt(1) + Echo(1, "1.000", "2.000") + Prompt(2) + kNoMore},
        Case{"TextAfterTheSecondNumberIsIgnored", Lines({"V 1 2 corner 3 4", "Q", "n"}),
             Prompt(1) + Echo(1, "1.000", "2.000") + Prompt(2) + kNoMore},
        Case{"BlanksAndTabsBetweenNumbers", Lines({"V \t 1.5\t\t-2.25  ", "Q", "n"}),
             Prompt(1) + Echo(1, "1.500", "-2.250") + Prompt(2) + kNoMore},
        // The input ends inside the line: the missing number reads as 0.
        Case{"EndOfInputInsideTheLine", "V 7",
             Prompt(1) + Echo(1, "7.000", "0.000") + Prompt(2) + kNoMore},
        Case{"MinusZeroKeepsItsSign", Lines({"V -0 5", "Q", "n"}),
             Prompt(1) + Echo(1, "-0.000", "5.000") + Prompt(2) + kNoMore},
        // 2^120 and beyond leave fixed notation; the echo field is exactly filled.
        Case{"FromTwoToThe120CoordinatesAreInExponentNotation",
             Lines({"V 1329227995784915872903807060280344576 -1.5e300", "Q", "n"}),
             Prompt(1) + Echo(1, " 1.3E+0036", "-1.5E+0300") + Prompt(2) + kNoMore},
        Case{"InfiniteCoordinates", Lines({"V 1e5120 -0e5120", "Q", "n"}),
             Prompt(1) + Echo(1, "+Inf", "-Inf") + Prompt(2) + kNoMore}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    TraverseLegs, DialogueTranscript,
    testing::Values(
        // The origin is stored and echoed before the line's numbers are read.
        Case{"DFirstStartsAtTheOrigin", Lines({"D 10 90", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "10.000", "0.000") + Prompt(3) + kNoMore},
        // cos of the rounded 270 degrees is about -1.8e-16, so y is a negative residue.
        Case{"D270FromYZeroShowsMinusZero", Lines({"V 0 0", "D 10 270", "Q", "n"}),
             Prompt(1) + kOrigin + Prompt(2) + Echo(2, "-10.000", "-0.000") + Prompt(3) + kNoMore},
        Case{"D360FromXZeroShowsMinusZero", Lines({"V 0 0", "D 10 360", "Q", "n"}),
             Prompt(1) + kOrigin + Prompt(2) + Echo(2, "-0.000", "10.000") + Prompt(3) + kNoMore},
        // 2790 degrees times the extended pi/180 rounds to a radian value just above 31 pi/2,
        // whose cosine is positive (+3.4e-15); the product taken in doubles would land below it
        // and show -0.000.
        Case{"D2790UsesTheExtendedDegreeFactor", Lines({"V 0 0", "D 10 2790", "Q", "n"}),
             Prompt(1) + kOrigin + Prompt(2) + Echo(2, "-10.000", "0.000") + Prompt(3) + kNoMore},
        Case{"D0AndD180FromFiveFive", Lines({"V 5 5", "D 10 0", "B", "D 10 180", "Q", "n"}),
             Prompt(1) + Echo(1, "5.000", "5.000") + Prompt(2) + Echo(2, "5.000", "15.000") +
                 Prompt(3) + kDeleted + Prompt(2) + Echo(2, "5.000", "-5.000") + Prompt(3) +
                 kNoMore},
        Case{"LegsFollowEachOther", Lines({"D 3 90", "D 4 0", "d 5 180", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "3.000", "0.000") + Prompt(3) +
                 Echo(3, "3.000", "4.000") + Prompt(4) + Echo(4, "3.000", "-1.000") + Prompt(5) +
                 kNoMore},
        // B may delete the origin that D added; a D at vertex 1 then adds it again.
        Case{"BDeletesTheAddedOriginAndDAddsItAgain",
             Lines({"D 10 90", "B", "B", "B", "D 10 0", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "10.000", "0.000") + Prompt(3) + kDeleted + Prompt(2) +
                 kDeleted + Prompt(1) + kNothingToDelete + Prompt(1) + kOrigin +
                 Echo(2, "0.000", "10.000") + Prompt(3) + kNoMore},
        Case{"InfiniteDistance", Lines({"D 1e5120 45", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "+Inf", "+Inf") + Prompt(3) + kNoMore},
        // The cosine of 74.427 degrees rounded correctly gives y ...191.750; a last bit off,
        // as some processors' own cosine instruction gives it, shows ...191.688.
        Case{"LongLegTakesTheCorrectlyRoundedCosine",
             Lines({"D 1125899906842624 74.427", "Q", "n"}),
             Prompt(1) + kOrigin + Echo(2, "1084567204025577.125", "302265744305191.750") +
                 Prompt(3) + kNoMore}),
    CaseName());

// 255 accepted V lines: the 255th closes the polygon with no empty line and no C. The base of
// the triangle holds 253 collinear points, so the area is 253 x 10 / 2.
Case TwoHundredFiftyFiveVertices() {
  Case c{"255VLinesCloseThePolygon"};
  for (int i = 1; i <= 254; ++i) {
    std::string x = std::to_string(i - 1);
    c.input += "V " + x + " 0\r\n";
    c.dialogue += Prompt(i) + Echo(i, x + ".000", "0.000");
  }
  c.input += Lines({"V 0 10", "n"});
  c.dialogue += Prompt(255) + Echo(255, "0.000", "10.000") + AreaReport(255, "1265.000") + kNoMore;
  return c;
}

// Deleted lines still count: after 253 lines taken back with B, two more V lines reach the
// limit and close a polygon of two vertices, whose area is 0.
Case LimitAfterDeletedLines() {
  Case c{"DeletedLinesCountTowardsTheLimit"};
  for (int i = 0; i < 253; ++i) {
    c.input += Lines({"V 9 9", "B"});
    c.dialogue += Prompt(1) + Echo(1, "9.000", "9.000") + Prompt(2) + kDeleted;
  }
  c.input += Lines({"V 0 0", "V 3 4", "n"});
  c.dialogue += Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "3.000", "4.000") +
                AreaReport(2, "0.000") + kNoMore;
  return c;
}

// A polygon begun with D holds the origin besides its 255 legs: 256 vertices, the most the
// store can hold. 254 legs north and one east make a triangle of 254 x 1 / 2.
Case TraverseReaching256Vertices() {
  Case c{"DPolygonReaches256Vertices"};
  c.dialogue = Prompt(1) + kOrigin;
  for (int i = 2; i <= 255; ++i) {
    c.input += "D 1 0\r\n";
    if (i > 2) c.dialogue += Prompt(i);
    c.dialogue += Echo(i, "0.000", std::to_string(i - 1) + ".000");
  }
  c.input += Lines({"D 1 90", "n"});
  c.dialogue += Prompt(256) + Echo(256, "1.000", "254.000") + AreaReport(256, "127.000") + kNoMore;
  return c;
}

INSTANTIATE_TEST_SUITE_P(EntryLimit, DialogueTranscript,
                         testing::Values(TwoHundredFiftyFiveVertices(), LimitAfterDeletedLines(),
                                         TraverseReaching256Vertices()),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    Stops, DialogueTranscript,
    testing::Values(Case{"BadNumber", Lines({"V abc 2", "Q", "n"}),
                         Prompt(1) + StopReport(106, kVertexLine), 106},
                    Case{"BadNumberWaitsForTheSecondNumber", Lines({"V abc", "7", "Q", "n"}),
                         Prompt(1) + StopReport(106, kVertexLine), 106},
                    // The second number really is read from the next line: storing it overflows
                    // before the statement's check can report the bad first number.
                    Case{"SecondNumberReadBeforeTheCheck", Lines({"V abc", "1e400", "Q", "n"}),
                         Prompt(1) + StopReport(205, kVertexLine), 205},
                    Case{"BadNumberOnATraverseLine", Lines({"D 10 east", "Q", "n"}),
                         Prompt(1) + kOrigin + StopReport(106, kTraverseLine), 106},
                    Case{"BeyondTheDoubleRange", Lines({"V 1e400 0", "Q", "n"}),
                         Prompt(1) + StopReport(205, kVertexLine), 205},
                    Case{"YBeyondTheDoubleRange", Lines({"V 0 -1e400", "Q", "n"}),
                         Prompt(1) + StopReport(205, kVertexLine), 205},
                    Case{"BeyondTheExtendedRange", Lines({"V 1e5000 0", "Q", "n"}),
                         Prompt(1) + StopReport(205, kVertexLine), 205},
                    Case{"DistanceBeyondTheDoubleRange", Lines({"D 1e400 90", "Q", "n"}),
                         Prompt(1) + kOrigin + StopReport(205, kTraverseLine), 205},
                    // The first leg fits; the second takes x to 3e308, which no double holds.
                    Case{"TraverseLeavesTheDoubleRange",
                         Lines({"D 1.5e308 90", "D 1.5e308 90", "Q", "n"}),
                         Prompt(1) + kOrigin + Echo(2, " 1.5E+0308", " 9.2E+0291") + Prompt(3) +
                             StopReport(205, kTraverseStep),
                         205},
                    Case{"SineOfInfinity", Lines({"D 1 1e5120", "Q", "n"}),
                         Prompt(1) + kOrigin + StopReport(207, kTraverseStep), 207},
                    // Infinity times the exact sine 0 of azimuth 0.
                    Case{"InfiniteDistanceAlongAnAxis", Lines({"V 0 0", "D 1e5120 0", "Q", "n"}),
                         Prompt(1) + kOrigin + Prompt(2) + StopReport(207, kTraverseStep), 207}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Polygons, DialogueTranscript,
    testing::Values(
        Case{"EndOfInputAtTheVertexPrompt", Lines({"V 0 0", "V 1 0", "V 0 1"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "1.000") + Prompt(4) + kNoMore},
        Case{"EndOfInputAtTheQuestion", Lines({"V 0 0", "V 1 0", "V 0 1", "C"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "1.000") + Prompt(4) + kClosed +
                 AreaReport(3, "0.500") + kNoMore},
        // Each new polygon starts at vertex 1 and knows nothing of the last one: the C at the
        // start of the second finds no vertices.
        Case{"SeveralPolygons",
             Lines({"V 0 0", "V 0 4", "V 4 4", "V 4 0", "C", "y", "C", "V 0 0", "V 1 0", "V 0 1",
                    "C", "Y", "Q", "n"}),
             Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "0.000", "4.000") +
                 Prompt(3) + Echo(3, "4.000", "4.000") + Prompt(4) + Echo(4, "4.000", "0.000") +
                 Prompt(5) + kClosed + AreaReport(4, "16.000") + kQuestion + Prompt(1) + kTooFew +
                 Prompt(1) + Echo(1, "0.000", "0.000") + Prompt(2) + Echo(2, "1.000", "0.000") +
                 Prompt(3) + Echo(3, "0.000", "1.000") + Prompt(4) + kClosed +
                 AreaReport(3, "0.500") + kQuestion + Prompt(1) + kNoMore}),
    CaseName());

}  // namespace
}  // namespace transcript
