// The surveyor's report's own faults, once found, one row each: the data file, the options,
// and the bytes of the line or the JSON member that now stands in the report (and what no
// longer does). Closure means what the legs say, figures are figures, nothing is cut silently,
// and one thing has one word.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

// One finding per row: the report is run on `file` holding `bytes`, and `present` must appear in
// the output while `absent`, when given, must not.
struct FindingCase {
  const char* name;
  // These are inserted between `--report` and the file name, so a row can never put an option
  // after the file.
  std::vector<std::string> options;  // before the file's name, after --report
  std::string file;
  // The session holds these bytes under the name in `file`, so the extension chosen there decides
  // how the records are read.
  std::string bytes;
  // This is matched as a substring, so a leading "\r\n" pins the text to the start of a line, and
  // a trailing one to its end.
  std::string present;  // a whole line, or a JSON member with its line end
  // The empty string must be skipped because `find("")` returns 0 and would fail the absence check
  // on every row.
  std::string absent;   // empty: nothing
};

// Prints only the row's name, so a failing test is labelled by its name and not by a dump of its
// file bytes.
void PrintTo(const FindingCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture holds no state of its own, so every row is an independent run.
class ReportFinding : public testing::TestWithParam<FindingCase> {};

TEST_P(ReportFinding, IsMendedInTheReport) {
  const FindingCase& c = GetParam();
  // The argument order is `--report`, then the row's options, then the file name.
  std::vector<std::string> arguments = {"--report"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  arguments.push_back(c.file);
  Result result = Execute(Session{.arguments = arguments, .files = {{c.file, c.bytes}}});
  // On failure the whole output is streamed, so the neighbouring lines that did appear are
  // visible.
  EXPECT_NE(result.output.find(c.present), std::string::npos) << result.output;
  if (!c.absent.empty()) {
    // The absent text is searched across the whole output, not just the line that holds `present`.
    EXPECT_EQ(result.output.find(c.absent), std::string::npos);
  }
  // Every row ends with 0, including rows whose figures come out null, "none" or beyond the double
  // range: these are reported, not refused.
  ExpectCleanEnd(result, 0);
}

// The parcel of examples/, its closing leg left out as readme.1st teaches.
const std::string kParcelLegs =
    Lines({"42.463308  85.813443", "26.516127 144.361847", "30.442932 196.428839",
           "36.884287 262.757452", "33.543740 324.770094"});
// The same parcel with its closing leg measured, as examples/parcel-closed.da holds it.
const std::string kClosedParcelLegs =
    Lines({"42.463308  85.813443", "26.516127 144.361847", "30.442932 196.428839",
           "36.884287 262.757452", "33.543740 324.770094", "25.76 15.2"});
// Four legs of 10 back to the start: the traverse step's sines leave a hair of a gap.
const std::string kSquareLegs = Lines({"10 0", "10 90", "10 180", "10 270"});
// The last leg is one unit short. The legs run north 10, east 10, south 10 and west 9, so the end
// lies 1 east of the start and the gap back points at 270. Precision is 39 units of legs over 1 of
// misclosure, giving 1:39.
const std::string kShortLastLeg = Lines({"10 0", "10 90", "10 180", "9 270"});
// The points are (0,0), (2,2), (2,0) and (0,2). Edges 0–1 and 2–3 cross, and the two lobes' signed
// areas cancel to zero, so this figure has neither a centroid nor an orientation.
const std::string kBowTie = Lines({"0 0", "2 2", "2 0", "0 2"});
// The span from -1e308 to 1e308 is 2e308, which exceeds the largest double (about 1.8e308). The
// first edge's length therefore cannot be held, while its azimuth of 90 can.
const std::string kFar = Lines({"-1e308 0", "1e308 0", "1e308 1e308"});
// This is a 3-4-5 right triangle with area 6, which is why the unit rows expect 6.000 usft2.
const std::string kTriangle = Lines({"0 0", "4 0", "4 3"});

// A star of 256 points, each joined to the one 127 steps round the circle: every edge crosses
// most others, far more pairs than a report holds.
std::string Star() {
  // Built as CRLF-ended "x y" records, like the other record builders in these tests.
  std::string records;
  for (int k = 0; k < 256; ++k) {
    // Since 127 is odd and 256 is a power of two, k → (k*127) % 256 is a permutation. All 256
    // points are therefore distinct, and consecutive points sit 127 steps apart. For example, k =
    // 1, 2, 3 give 127, 254 and 125.
    double angle = 2 * M_PI * ((k * 127) % 256) / 256;
    // The widest record is two "-1000.000000" fields plus a space and "\r\n", 27 bytes, well
    // within 80.
    char line[80];
    std::snprintf(line, sizeof line, "%.6f %.6f\r\n", 1000 * std::cos(angle),
                  1000 * std::sin(angle));
    records += line;
  }
  // That makes 256 records, the size the largest-file test accepts and one fewer than the 257 that
  // the refusal rows turn away.
  return records;
}

// The rows fall under the header's four themes: closure, figures that are figures, nothing
// silently cut, and one word per thing. In the square rows, the absent "        5     1" checks
// that the traverse's tiny sine gap adds no fifth vertex row once closure is forced. `Star()` is
// called once per row that uses it.
INSTANTIATE_TEST_SUITE_P(
    Findings, ReportFinding,
    testing::Values(
        // Closure.
        FindingCase{"ParcelClosingLegLeftOut",
                    {},
                    "parcel.da",
                    kParcelLegs,
                    "\r\n    Closing leg:        25.799 units at 15.167466\r\n",
                    "Precision"},
        FindingCase{"ParcelLegsAreNoMisclosure",
                    {"--format=json"},
                    "parcel.da",
                    kParcelLegs,
                    "\r\n  \"traverse\": {\"legs_length\": 169.850, \"closed\": false, "
                    "\"misclosure\": null, \"misclosure_azimuth\": null, \"precision\": null}",
                    "\"closing_edge\""},
        FindingCase{"ParcelClosingLegInJson",
                    {"--format=json"},
                    "parcel.da",
                    kParcelLegs,
                    "\r\n  \"closing_leg\": {\"length\": 25.799, \"azimuth\": 15.167466},\r\n",
                    ""},
        FindingCase{"ClosedParcelHasAMisclosure",
                    {"--closed"},
                    "parcel-closed.da",
                    kClosedParcelLegs,
                    "\r\n    Misclosure:         0.041 units at 354.461043\r\n"
                    "    Precision:          1:4728\r\n",
                    "Closing leg"},
        FindingCase{"ClosedSquareClosesExactly",
                    {"--closed"},
                    "square.da",
                    kSquareLegs,
                    "\r\n    Precision:          closed exactly\r\n",
                    "        5     1"},
        FindingCase{"SquareClosesExactly",
                    {"--adjust"},
                    "square.da",
                    kSquareLegs,
                    "\r\n    Precision:          closed exactly\r\n",
                    "        5     1"},
        FindingCase{"SquareKeepsItsVertices",
                    {"--adjust"},
                    "square.da",
                    kSquareLegs,
                    "\r\n    Vertices:           5\r\n",
                    ""},
        FindingCase{"SquareNullPrecision",
                    {"--adjust", "--format=json"},
                    "square.da",
                    kSquareLegs,
                    "\"closed\": true, \"misclosure\": 0.000, "
                    "\"misclosure_azimuth\": null, \"precision\": null, ",
                    ""},
        FindingCase{"ThirtyNineOverOne",
                    {"--adjust"},
                    "short.da",
                    kShortLastLeg,
                    "\r\n    Misclosure:         1.000 units at 270.000000\r\n"
                    "    Precision:          1:39\r\n",
                    ""},
        // Figures that are figures.
        FindingCase{"NoCentroidOfNoArea",
                    {},
                    "bow.xy",
                    kBowTie,
                    "\r\n    Centroid:           none (the area is zero)\r\n",
                    ""},
        FindingCase{"NoCentroidOfNoAreaInJson",
                    {"--format=json"},
                    "bow.xy",
                    kBowTie,
                    "\r\n  \"centroid\": null,\r\n",
                    ""},
        FindingCase{"NoCentroidOutsideTheBox",
                    {},
                    "lobes.xy",
                    Lines({"0 0", "10 10", "10 0", "0 9"}),
                    "\r\n    Centroid:           none (loops that cancel put it outside the "
                    "bounding box)\r\n",
                    ""},
        FindingCase{"NoOrientationOfNoArea",
                    {},
                    "bow.xy",
                    kBowTie,
                    "\r\n    Orientation:        none (the area is zero)\r\n",
                    ""},
        FindingCase{"NoOrientationOfNoAreaInJson",
                    {"--format=json"},
                    "bow.xy",
                    kBowTie,
                    "\r\n  \"orientation\": null,\r\n",
                    ""},
        FindingCase{"LargestDoubleReadsBack",
                    {"--format=json"},
                    "big.xy",
                    Lines({"0 0", "1.7976931348623157e308 0", "0 1"}),
                    "\r\n  \"bounding_box\": [0.000, 0.000, 1.7976931348623157e+308, 1.000],\r\n",
                    "E+0308"},
        FindingCase{"TwoToThe120ReadsBack",
                    {"--format=json"},
                    "wide.xy",
                    Lines({"0 0", "1329227995784915872903807060280344576 0", "0 1"}),
                    "\r\n  \"bounding_box\": [0.000, 0.000, 1.329227995784916e+36, 1.000],\r\n",
                    ""},
        FindingCase{
            "WideFigureInTheText",
            {},
            "big.xy",
            Lines({"0 0", "1.7976931348623157e308 0", "0 1"}),
            "\r\n    Bounding box:       0.000, 0.000 to 1.7976931348623157e+308, 1.000\r\n",
            ""},
        FindingCase{
            "NoNegativeZeroFromTheBox",
            {"--format=json"},
            "node.xy",
            Lines({"0.0 0.07", "-0 -0.06", "0.106 -0.149", "-0 -0", "0.084 -0.02", "0.09 -0.09"}),
            "\r\n  \"bounding_box\": [0.000, -0.149, 0.106, 0.070],\r\n",
            "-0.000"},
        FindingCase{"NoNegativeZeroRounded",
                    {},
                    "nz.xy",
                    Lines({"-0.0001 0", "1 0", "1 1"}),
                    "\r\n    Bounding box:       0.000, 0.000 to 1.000, 1.000\r\n",
                    "-0.000"},
        FindingCase{"LongLengthKeepsABlank",
                    {},
                    "long.xy",
                    Lines({"0 0", "123456789012.345 0", "0 1"}),
                    "\r\n        1     2 123456789012.345     90.000000     90\xC2\xB0"
                    "00'00.0\"   N 90\xC2\xB0"
                    "00'00.0\" E\r\n",
                    ""},
        FindingCase{"AzimuthRoundingToAFullTurnIsNorth",
                    {},
                    "north.xy",
                    Lines({"0 0", "-0.00000001745329 10", "5 5"}),
                    "\r\n        1     2          10.000      0.000000      0\xC2\xB0"
                    "00'00.0\"   N 0\xC2\xB0"
                    "00'00.0\" E\r\n",
                    "360.000000"},
        FindingCase{"ZeroLengthEdgeHasNoBearing",
                    {},
                    "repeat.xy",
                    Lines({"0 0", "4 0", "4 0", "4 3"}),
                    "\r\n        2     3           0.000\r\n",
                    ""},
        FindingCase{"ZeroLengthEdgeHasNoBearingInCsv",
                    {"--format=csv"},
                    "repeat.xy",
                    Lines({"0 0", "4 0", "4 0", "4 3"}),
                    "\r\n1,2,0.000,,,\r\n",
                    ""},
        FindingCase{"ZeroLengthEdgeHasNoBearingInJson",
                    {"--format=json"},
                    "repeat.xy",
                    Lines({"0 0", "4 0", "4 0", "4 3"}),
                    "{\"from\": 1, \"to\": 2, \"length\": 0.000, \"azimuth\": null, \"dms\": null, "
                    "\"bearing\": null}",
                    ""},
        // Nothing silently cut.
        FindingCase{"StarSaysHowManyAreListed",
                    {},
                    "star.xy",
                    Star(),
                    " pairs (the first 2048 listed)\r\n",
                    ""},
        FindingCase{"StarSaysHowManyAreListedInJson",
                    {"--format=json"},
                    "star.xy",
                    Star(),
                    "\r\n  \"crossings_listed\": 2048,\r\n",
                    ""},
        // One word for one thing.
        FindingCase{"CounterClockwiseInJson",
                    {"--format=json"},
                    "plot.xy",
                    kTriangle,
                    "\r\n  \"orientation\": \"counter-clockwise\",\r\n",
                    ""},
        FindingCase{"BeyondTheRangeInTheEdgeTable",
                    {},
                    "far.xy",
                    kFar,
                    "\r\n        1     2 beyond the double range     90.000000",
                    "overflow"},
        FindingCase{"BeyondTheRangeEmptyInCsv",
                    {"--format=csv"},
                    "far.xy",
                    kFar,
                    "\r\n0,1,,90.000000,",
                    "overflow"},
        FindingCase{"SurveyFeetAreNamed",
                    {"--unit", "usft"},
                    "plot.xy",
                    kTriangle,
                    "\r\n                        6.000 usft2\r\n"
                    "                        0.000 US survey acres\r\n",
                    " ft2"},
        FindingCase{"SurveyFeetAreNamedInJson",
                    {"--unit", "usft", "--format=json"},
                    "plot.xy",
                    kTriangle,
                    "\r\n  \"area_usft2\": 6.000,\r\n  \"area_us_acres\": 0.000\r\n",
                    "area_ft2"},
        FindingCase{"AdjustedAreaInTheUnitsSquare",
                    {"--unit", "ft", "--adjust"},
                    "short.da",
                    kShortLastLeg,
                    "\r\n    Adjusted area:      94.872 ft2\r\n",
                    "square ft"},
        FindingCase{"AdjustedCoordinatesAreNotVertices",
                    {"--adjust", "--format=json"},
                    "short.da",
                    kShortLastLeg,
                    "\"adjusted\": {\"coordinates\": [[0.000, 0.000], ",
                    ""}),
    CaseName());

}  // namespace
}  // namespace transcript
