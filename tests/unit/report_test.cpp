// The report's texts: azimuths as degrees-minutes-seconds and quadrant bearings, and the three
// layouts byte for byte for a small traverse.
#include "report/report.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "memory_console.h"
#include "polygon_of.h"
#include "report/angle_text.h"
#include "report/figure_text.h"

namespace report {
namespace {

using geometry::Survey;
using geometry::SurveyRequest;
using geometry::Unit;

// One row of the azimuth table: an azimuth in degrees and the two texts expected of it, with a
// name that labels the case in the test's output.
struct AngleCase {
  const char* name;
  double azimuth;
  const char* dms;
  const char* bearing;
};

// GoogleTest calls this to print a parameter, so a failing case is reported by its name instead of
// as the raw bytes of the struct.
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << c.name;
}

class Angles : public testing::TestWithParam<AngleCase> {};

// Each azimuth is checked in both forms. For example, 315.01 gives 0.01 × 3600 = 36 seconds, so it
// reads 315°00'36.0". Its bearing is measured from north toward the west: 360 − 315.01 = 44.99°,
// which is 44°59.4', shown as N 44°59'24.0" W.
TEST_P(Angles, AreWrittenToATenthOfASecond) {
  const AngleCase& c = GetParam();
  EXPECT_EQ(View(DegreesMinutesSeconds(c.azimuth)), c.dms);
  EXPECT_EQ(View(QuadrantBearing(c.azimuth)), c.bearing);
}

// The quadrant boundaries belong to the quadrant that ends there: due east is N 90 E, due south
// S 0 E, due west S 90 W.
INSTANTIATE_TEST_SUITE_P(
    Azimuths, Angles,
    testing::Values(AngleCase{"North", 0, "0°00'00.0\"", "N 0°00'00.0\" E"},
                    AngleCase{"NorthEast", 45.5, "45°30'00.0\"", "N 45°30'00.0\" E"},
                    AngleCase{"East", 90, "90°00'00.0\"", "N 90°00'00.0\" E"},
                    AngleCase{"SouthEast", 90.5, "90°30'00.0\"", "S 89°30'00.0\" E"},
                    AngleCase{"South", 180, "180°00'00.0\"", "S 0°00'00.0\" E"},
                    AngleCase{"SouthWest", 200.25, "200°15'00.0\"", "S 20°15'00.0\" W"},
                    AngleCase{"West", 270, "270°00'00.0\"", "S 90°00'00.0\" W"},
                    AngleCase{"NorthWest", 315.01, "315°00'36.0\"", "N 44°59'24.0\" W"},
                    // 1/7 degree is 514.2857... seconds: rounded to 8'34.3".
                    AngleCase{"SecondsRounded", 1.0 / 7, "0°08'34.3\"", "N 0°08'34.3\" E"},
                    // Rounding carries through seconds and minutes into the degrees.
                    AngleCase{"CarryIntoDegrees", 10.99999, "11°00'00.0\"", "N 11°00'00.0\" E"},
                    AngleCase{"RoundsToAFullTurn", 359.99999, "0°00'00.0\"", "N 0°00'00.0\" E"}),
    CaseName());

// Legs of 10 east, 10 north and 9 west from the origin: a misclosure of 9.055.
geometry::Polygon OpenTraverse() {
  // The closing edge runs from (1, 10) back to (0, 0), which is 1 west and 10 south. Its length is
  // √101 = 10.050 at azimuth 180 + atan(1/10) = 185.710593, and it forms the fourth row of every
  // table below. The shoelace sum (0 + 100 + 90 + 0) / 2 gives the area of 95. The legs sum to
  // 29.000, and with the closing edge the perimeter is 39.050.
  const geometry::Point points[] = {{0, 0}, {10, 0}, {10, 10}, {1, 10}};
  return PolygonOf(points, true);
}

// Surveys the same traverse with the given request and writes one layout into an 8192-byte buffer.
// It returns exactly the out.length bytes written. An overflow fails the test here, and the
// truncated text still goes to the caller's comparison.
std::string Report(ReportFormat format, SurveyRequest request, const char* source = "") {
  Survey survey;
  SurveyPolygon(OpenTraverse(), request, survey);
  char buffer[8192];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  WriteReport(survey, format, source, out);
  EXPECT_FALSE(out.overflowed);
  return std::string(buffer, static_cast<std::size_t>(out.length));
}

// Every line, including the last one, ends in "\r\n". An empty string as the last entry therefore
// yields the trailing blank line that the text layout ends with.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The DMS and bearing fields contain a double quote as the seconds sign, so each is wrapped in
// quotes and the inner quote is doubled. Vertex indices start at 0, and the last row is the
// closing edge from 3 to 0.
TEST(ReportLayout, CsvIsTheEdgeTableWithItsQuotesDoubled) {
  EXPECT_EQ(Report(ReportFormat::kCsv, {}),
            Lines({"from,to,length,azimuth_deg,azimuth_dms,bearing",
                   "0,1,10.000,90.000000,\"90°00'00.0\"\"\",\"N 90°00'00.0\"\" E\"",
                   "1,2,10.000,0.000000,\"0°00'00.0\"\"\",\"N 0°00'00.0\"\" E\"",
                   "2,3,9.000,270.000000,\"270°00'00.0\"\"\",\"S 90°00'00.0\"\" W\"",
                   "3,0,10.050,185.710593,\"185°42'38.1\"\"\",\"S 5°42'38.1\"\" W\""}));
}

// In JSON the seconds sign is escaped as \". With .adjust set, the traverse object gains an
// "adjusted" block. With the foot unit, the area is also given in m2, ha, ft2 and acres: 95 ft² is
// 8.826 m², 0.000883 ha shown as 0.001, and 95 / 43560 = 0.00218 acres shown as 0.002.
TEST(ReportLayout, JsonHasEveryFigureWithTheUnitAndTheAdjustment) {
  EXPECT_EQ(
      Report(ReportFormat::kJson, {.unit = Unit::kFoot, .adjust = true}),
      Lines(
          {"{",
           "  \"vertices\": 4,",
           "  \"area\": 95.000,",
           "  \"perimeter\": 39.050,",
           "  \"orientation\": \"counter-clockwise\",",
           "  \"centroid\": [5.246, 4.912],",
           "  \"bounding_box\": [0.000, 0.000, 10.000, 10.000],",
           "  \"crossings\": [],",
           "  \"crossing_count\": 0,",
           "  \"crossings_listed\": 0,",
           "  \"edges\": [",
           "    {\"from\": 0, \"to\": 1, \"length\": 10.000, \"azimuth\": 90.000000, \"dms\": "
           "\"90°00'00.0\\\"\", \"bearing\": \"N 90°00'00.0\\\" E\"},",
           "    {\"from\": 1, \"to\": 2, \"length\": 10.000, \"azimuth\": 0.000000, \"dms\": "
           "\"0°00'00.0\\\"\", \"bearing\": \"N 0°00'00.0\\\" E\"},",
           "    {\"from\": 2, \"to\": 3, \"length\": 9.000, \"azimuth\": 270.000000, \"dms\": "
           "\"270°00'00.0\\\"\", \"bearing\": \"S 90°00'00.0\\\" W\"},",
           "    {\"from\": 3, \"to\": 0, \"length\": 10.050, \"azimuth\": 185.710593, \"dms\": "
           "\"185°42'38.1\\\"\", \"bearing\": \"S 5°42'38.1\\\" W\"}",
           "  ],",
           "  \"traverse\": {\"legs_length\": 29.000, \"closed\": true, \"misclosure\": 10.050, "
           "\"misclosure_azimuth\": 185.710593, \"precision\": 3, \"adjusted\": {\"coordinates\": "
           "[[0.000, 0.000], [9.655, -3.448], [9.310, 3.103], [0.000, 0.000]], \"area\": 31.034}},",
           "  \"unit\": \"ft\",",
           "  \"area_m2\": 8.826,",
           "  \"area_ha\": 0.001,",
           "  \"area_ft2\": 95.000,",
           "  \"area_acres\": 0.002",
           "}"}));
}

// The text layout numbers vertices from 1, where CSV and JSON count from 0. The default request
// names no unit, so lengths read "units" and the area "square units". Because the traverse is not
// marked closed, its last edge is reported as a closing leg.
TEST(ReportLayout, TextHasAHeaderTheSummaryAndTheAlignedEdgeTable) {
  EXPECT_EQ(
      Report(ReportFormat::kText, {}, "plot.da"),
      Lines({"    Survey report for plot.da", "", "    Vertices:           4",
             "    Area:               95.000 square units", "    Perimeter:          39.050 units",
             "    Orientation:        counter-clockwise", "    Centroid:           5.246, 4.912",
             "    Bounding box:       0.000, 0.000 to 10.000, 10.000",
             "    Closing leg:        10.050 units at 185.710593", "    Crossing edges:     none",
             "    Legs:               29.000 units", "",
             "     From    To          Length       Azimuth   Azimuth (DMS)   Bearing",
             "        1     2          10.000     90.000000     90°00'00.0\"   N 90°00'00.0\" E",
             "        2     3          10.000      0.000000      0°00'00.0\"   N 0°00'00.0\" E",
             "        3     4           9.000    270.000000    270°00'00.0\"   S 90°00'00.0\" W",
             "        4     1          10.050    185.710593    185°42'38.1\"   S 5°42'38.1\" W",
             ""}));
}

// With its last leg included, the same traverse's closing edge is the misclosure, in every
// layout: said once, with its azimuth and the precision, and no closing leg.
TEST(ReportLayout, AClosedTraverseSaysItsMisclosureAndPrecision) {
  // The same traverse in US survey feet with .closed set. Only the block from the crossings line
  // through the blank line after the precision is matched, so the lines before and after it may
  // change freely.
  const std::string text = Report(ReportFormat::kText, {.unit = Unit::kSurveyFoot, .closed = true});
  EXPECT_NE(text.find("\r\n    Crossing edges:     none\r\n"
                      "    Legs:               29.000 usft\r\n"
                      "    Misclosure:         10.050 usft at 185.710593\r\n"
                      "    Precision:          1:3\r\n\r\n"),
            std::string::npos)
      << text;
  // A closed traverse reports its last edge as the misclosure, so the word "Closing" must not
  // appear anywhere in the text.
  EXPECT_EQ(text.find("Closing"), std::string::npos);
  // The area comes first in square metres, then continues on indented lines in the other three
  // units. 95 usft² is 8.826 m² and about 0.002 US survey acres.
  EXPECT_NE(text.find("    Area:               8.826 m2\r\n"
                      "                        0.001 ha\r\n"
                      "                        95.000 usft2\r\n"
                      "                        0.002 US survey acres\r\n"),
            std::string::npos);
  // The JSON counterpart: the traverse object has no "adjusted" block, because the request does
  // not ask for one.
  const std::string json = Report(ReportFormat::kJson, {.unit = Unit::kSurveyFoot, .closed = true});
  EXPECT_NE(json.find("\r\n  \"traverse\": {\"legs_length\": 29.000, \"closed\": true, "
                      "\"misclosure\": 10.050, \"misclosure_azimuth\": 185.710593, "
                      "\"precision\": 3},\r\n"),
            std::string::npos)
      << json;
  // Survey feet change the area keys to area_usft2 and area_us_acres. Compare area_ft2 and
  // area_acres in the foot layout above.
  EXPECT_NE(json.find("\r\n  \"area_usft2\": 95.000,\r\n  \"area_us_acres\": 0.002\r\n}"),
            std::string::npos);
  // No key beginning "closing_" may appear in the closed traverse's JSON.
  EXPECT_EQ(json.find("closing_"), std::string::npos);
}

// Every figure reads back, as a double, to the figure rounded to its decimals: the fixed form
// as the C library rounds it, and past 2^120 the shortest digits that give the double itself,
// as the C++ library's shortest form has them (it is missing from one toolchain, so the
// program carries its own).
TEST(FigureText, ReadsBackToTheRoundedFigure) {
  // A fixed seed makes every run draw the same values, so a failure can be repeated.
  std::mt19937_64 random(20261213);
  // Hand-picked edges: either side of 2^120 where the scientific form takes over, the largest
  // double, the smallest denormal, and a few figures with many digits or a rounding edge.
  std::vector<double> values = {0x1p120,
                                std::nextafter(0x1p120, 0.0),
                                0x1p121,
                                1e36,
                                1e300,
                                1.7976931348623157e308,
                                0x1p1023,
                                5e-324,
                                123456789012.345,
                                2723.0815,
                                0.0005,
                                1.0 / 3};
  for (int i = 0; i < 20000; ++i) {
    // Bit patterns of finite doubles at and above 2^119, either sign, and of some below 2^40.
    std::uint64_t bits = random();
    // Every fourth pass picks a biased exponent of 1023 to 1062, giving magnitudes from 1 to below
    // 2^40. The other passes pick 1142 to 2045, giving magnitudes from 2^119 up to below 2^1023.
    std::uint64_t exponent = i % 4 == 0 ? 1023 + random() % 40 : 1142 + random() % 904;
    // Keeps the random sign bit and 52 fraction bits, clears the exponent field, and puts the
    // chosen exponent in its place.
    bits = (bits & 0x800FFFFFFFFFFFFFull) | (exponent << 52);
    values.push_back(std::bit_cast<double>(bits));
  }
  // A random 64-bit integer scaled by 2^-55 lies in [0, 512). Most of these values fall inside the
  // azimuth range below 360 and some fall above it.
  for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random()), -55));
  for (double value : values) {
    // Azimuths lie below 360; the fixed form's 18 digits decide the rounding only up to 17.
    const bool azimuth_range = std::fabs(value) < 360;
    for (std::int32_t decimals : {kLengthDecimals, kAzimuthDecimals}) {
      // At the azimuth decimals, values from 360 up to below 2^120 are skipped. Values past 2^120
      // are still checked, because there the figure takes the shortest form whatever the decimals.
      if (decimals == kAzimuthDecimals && !azimuth_range && std::fabs(value) < 0x1p120) continue;
      const FigureText figure = FormatFigure(value, decimals);
      const std::string text(View(figure));
      char fixed[400];
      std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
      // With no precision given, std::to_chars writes the shortest scientific digits that read
      // back to the same double. One byte is held back for the terminator stored through the
      // returned ptr.
      char shortest[32];
      *std::to_chars(shortest, shortest + sizeof shortest - 1, value, std::chars_format::scientific)
           .ptr = 0;
      // A fixed-form figure is compared by the value strtod reads back, so extra digits beyond
      // what a double holds do not matter. A scientific figure must match the library's shortest
      // text byte for byte.
      if (text.find('e') == std::string::npos) {
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(fixed, nullptr)) << text;
      } else {
        EXPECT_EQ(text, shortest) << fixed;
      }
    }
  }
}

TEST(FigureText, HasNoSignWhereItIsZero) {
  EXPECT_EQ(View(FormatFigure(-0.0, 3)), "0.000");
  // -0.0004 rounds to zero at 3 decimals and also at 0 decimals, so the minus sign is dropped.
  // -0.0006 rounds to -0.001 and keeps its sign.
  EXPECT_EQ(View(FormatFigure(-0.0004, 3)), "0.000");
  EXPECT_EQ(View(FormatFigure(-0.0004, 0)), "0");
  EXPECT_EQ(View(FormatFigure(-0.0006, 3)), "-0.001");
}

TEST(FigureText, AnAzimuthRoundingToAFullTurnIsNorth) {
  // 359.9999996 rounds up to a full 360 at the azimuth decimals and comes back as 0. 359.9999994
  // stays below 360 and comes back unchanged, not rounded.
  EXPECT_EQ(AzimuthShown(359.9999996, kAzimuthDecimals), 0);
  EXPECT_EQ(AzimuthShown(359.9999994, kAzimuthDecimals), 359.9999994);
  EXPECT_EQ(AzimuthShown(36.0, kAzimuthDecimals), 36.0);
}

// Columns keep a blank between them however wide a figure is.
TEST(FigureText, ColumnsNeverRunTogether) {
  char buffer[64];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  // A 16-character figure in a 16-wide column still gets a blank in front. 1.5 is padded on the
  // left to its width of 6, as " 1.500". The 6-letter word in a 4-wide column also keeps its
  // blank.
  FigureColumn(out, 123456789012.345, 16, 3);
  FigureColumn(out, 1.5, 6, 3);
  TextColumn(out, "beyond", 4);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(out.length)),
            " 123456789012.345 1.500 beyond");
}

// The heading names the file as the file mode does: at a terminal its control bytes are shown
// as "?", elsewhere they go out as they are.
TEST(ReportLayout, TheHeadingShowsAFileNamesControlBytesAtATerminal) {
  // The explicit length 13 takes in every byte of the literal, including the two control bytes
  // 0x1b and 0x07.
  const std::string name("\x1b]0;owned\x07.da", 13);
  const struct {
    platform::HandleKind kind;
    std::string heading;
  } cases[] = {{platform::HandleKind::kCharacter, "    Survey report for ?]0;owned?.da\r\n"},
               {platform::HandleKind::kPipe, "    Survey report for " + name + "\r\n"}};
  // Each case starts from a fresh console and sets the kind of handle standard output has, so both
  // the terminal and the non-terminal headings are produced.
  for (const auto& c : cases) {
    ResetConsole();
    platform::memory::SetStandardOutput(c.kind);
    Survey survey;
    SurveyPolygon(OpenTraverse(), {}, survey);
    ReportOutput out = StandardOutputReport();
    WriteReport(survey, ReportFormat::kText, name, out);
    // The report is finished and standard output is closed before the written bytes are read.
    FinishReport(out);
    console::CloseStandardOutput();
    EXPECT_EQ(platform::memory::Written().substr(0, c.heading.size()), c.heading);
  }
}

// A 13-character text into a 10-byte buffer keeps the first 10 bytes, sets length to 10, and marks
// the output as overflowed.
TEST(ReportLayout, ABufferTooSmallKeepsWhatFitsAndSaysSo) {
  char buffer[10];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  Text(out, "0123456789abc");
  EXPECT_TRUE(out.overflowed);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(out.length)), "0123456789");
}

}  // namespace
}  // namespace report
