// The area report after a polygon closed with C: the figures it prints for polygons whose
// areas are known by hand, and the floating-point stops the translation and the sum can meet.
#include <gtest/gtest.h>

#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

struct Vertex {
  std::string typed_x, typed_y;  // as on the V line
  std::string shown_x, shown_y;  // as in the echo line
};

// A vertex typed with three decimals is echoed exactly as typed.
Vertex At(std::string x, std::string y) {
  return Vertex{x, y, x, y};
}

struct Polygon {
  std::string input;   // the V lines and the C
  std::string output;  // from the first prompt to the empty line C writes
};

Polygon Entered(const std::vector<Vertex>& vertices) {
  Polygon p;
  int number = 0;
  for (const Vertex& v : vertices) {
    p.input += "V " + v.typed_x + " " + v.typed_y + "\r\n";
    ++number;
    p.output += Prompt(number) + Echo(number, v.shown_x, v.shown_y);
  }
  p.input += "C\r\n";
  p.output += Prompt(number + 1) + "\r\n";
  return p;
}

struct AreaCase : test_cases::Named {
  std::vector<Vertex> vertices;
  std::string after_closing;  // what follows the empty line that C writes
  int status = 0;
};

class AreaTranscript : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaTranscript, WritesExactlyTheseBytes) {
  const AreaCase& c = GetParam();
  Polygon polygon = Entered(c.vertices);
  Result result = Execute(Session{.input = polygon.input + "n\r\n"});
  EXPECT_EQ(result.output, kTitle + HelpScreen() + polygon.output + c.after_closing);
  EXPECT_EQ(result.status, c.status);
}

// The report of a polygon of n vertices, then the question answered no and the program's close.
std::string Reported(int n, const std::string& area) {
  return AreaReport(n, area) + kQuestion + ClosingNotice() + kExitPrompt;
}

// The quadrilateral (0, 10.5), (20.25, 0), (30.125, 15.5), (5.75, 25.375) has a shoelace area
// of 418.4609375: its smallest x and smallest y come from different vertices. Moved by
// (512345.678, 4123456.789) its coordinates are no longer exact doubles, yet the translation
// back next to the origin keeps the sum exact enough for the same three decimals.
INSTANTIATE_TEST_SUITE_P(
    Figures, AreaTranscript,
    testing::Values(
        AreaCase{"ClockwiseSquare",
                 {At("0.000", "0.000"), At("0.000", "10.000"), At("10.000", "10.000"),
                  At("10.000", "0.000")},
                 Reported(4, "100.000")},  // wider than the field of 6, so no leading blank
        AreaCase{"CounterClockwiseSquare",
                 {At("0.000", "0.000"), At("10.000", "0.000"), At("10.000", "10.000"),
                  At("0.000", "10.000")},
                 Reported(4, "100.000")},
        AreaCase{"QuarterUnitFillsTheField",
                 {At("0.000", "0.000"), At("0.500", "0.000"), At("0.500", "0.500"),
                  At("0.000", "0.500")},
                 Reported(4, " 0.250")},
        AreaCase{"FigureOfEightLobesCancel",
                 {At("0.000", "0.000"), At("2.000", "2.000"), At("2.000", "0.000"),
                  At("0.000", "2.000")},
                 Reported(4, "0.000")},
        AreaCase{"CollinearPoints",
                 {At("0.000", "0.000"), At("1.000", "1.000"), At("2.000", "2.000")},
                 Reported(3, "0.000")},
        AreaCase{"NearTheOrigin",
                 {At("0.000", "10.500"), At("20.250", "0.000"), At("30.125", "15.500"),
                  At("5.750", "25.375")},
                 Reported(4, "418.461")},
        AreaCase{"FarFromTheOrigin",
                 {At("512345.678", "4123467.289"), At("512365.928", "4123456.789"),
                  At("512375.803", "4123472.289"), At("512351.428", "4123482.164")},
                 Reported(4, "418.461")},
        AreaCase{"NegativeCoordinates",
                 {At("-7.000", "-3.000"), At("-7.000", "-1.000"), At("-4.000", "-3.000")},
                 Reported(3, "3.000")},
        // The trapezoid's y[i-1] + y[i] is 3e308, beyond a double but not the extended range;
        // the area itself is written in exponent notation, ten characters in a field of 6.
        AreaCase{"AreaInExponentNotation",
                 {At("0.000", "0.000"), Vertex{"0", "1.5e308", "0.000", " 1.5E+0308"},
                  Vertex{"1", "1.5e308", "1.000", " 1.5E+0308"}, At("1.000", "0.000")},
                 Reported(4, " 1.5E+0308")}),
    CaseName());

const Vertex kInfiniteX0{"1e5120", "0", "+Inf", "0.000"};
const std::string kNormalisation = "00010401";
const std::string kAreaSum = "00010402";

INSTANTIATE_TEST_SUITE_P(
    FloatingPointFaults, AreaTranscript,
    testing::Values(
        // The smallest x is itself infinite: infinity minus infinity in the translation.
        AreaCase{"AllXInfinite",
                 {kInfiniteX0, Vertex{"1e5120", "1", "+Inf", "1.000"},
                  Vertex{"1e5120", "2", "+Inf", "2.000"}},
                 StopReport(207, kNormalisation),
                 207},
        // One x infinite: the edge into it adds +Inf, the edge out of it adds -Inf.
        AreaCase{"OneXInfinite",
                 {kInfiniteX0, At("0.000", "1.000"), At("0.000", "2.000")},
                 StopReport(207, kAreaSum),
                 207},
        // 1e308 minus -1e308 is 2e308.
        AreaCase{"SpanBeyondTheDoubleRange",
                 {Vertex{"-1e308", "0", "-1.0E+0308", "0.000"},
                  Vertex{"1e308", "0", " 1.0E+0308", "0.000"}, At("0.000", "1.000")},
                 StopReport(205, kNormalisation),
                 205},
        // The top edge's trapezoid is 1.5e308 x 2.
        AreaCase{"AreaBeyondTheDoubleRange",
                 {At("0.000", "0.000"), Vertex{"0", "1.5e308", "0.000", " 1.5E+0308"},
                  Vertex{"2", "1.5e308", "2.000", " 1.5E+0308"}, At("2.000", "0.000")},
                 StopReport(205, kAreaSum),
                 205}),
    CaseName());

}  // namespace
}  // namespace transcript
