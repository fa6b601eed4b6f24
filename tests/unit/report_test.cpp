// The report's texts: azimuths as degrees-minutes-seconds and quadrant bearings, and the three
// layouts byte for byte for a small traverse.
#include "report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "polygon_of.h"
#include "report/angle_text.h"

namespace report {
namespace {

using geometry::Survey;
using geometry::SurveyRequest;
using geometry::Unit;

struct AngleCase {
  const char* name;
  double azimuth;
  const char* dms;
  const char* bearing;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << c.name;
}

class Angles : public testing::TestWithParam<AngleCase> {};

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
  const geometry::Point points[] = {{0, 0}, {10, 0}, {10, 10}, {1, 10}};
  return PolygonOf(points, true);
}

std::string Report(ReportFormat format, SurveyRequest request, const char* source = "") {
  Survey survey;
  SurveyPolygon(OpenTraverse(), request, survey);
  char buffer[8192];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  WriteReport(survey, format, source, out);
  EXPECT_FALSE(out.overflowed);
  return std::string(buffer, static_cast<std::size_t>(out.length));
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(ReportLayout, CsvIsTheEdgeTableWithItsQuotesDoubled) {
  EXPECT_EQ(Report(ReportFormat::kCsv, {}),
            Lines({"from,to,length,azimuth_deg,azimuth_dms,bearing",
                   "0,1,10.000,90.000000,\"90°00'00.0\"\"\",\"N 90°00'00.0\"\" E\"",
                   "1,2,10.000,0.000000,\"0°00'00.0\"\"\",\"N 0°00'00.0\"\" E\"",
                   "2,3,9.000,270.000000,\"270°00'00.0\"\"\",\"S 90°00'00.0\"\" W\"",
                   "3,0,10.050,185.710593,\"185°42'38.1\"\"\",\"S 5°42'38.1\"\" W\""}));
}

TEST(ReportLayout, JsonHasEveryFigureWithTheUnitAndTheAdjustment) {
  EXPECT_EQ(
      Report(ReportFormat::kJson, {.unit = Unit::kFoot, .adjust = true}),
      Lines({"{",
             "  \"vertices\": 4,",
             "  \"area\": 95.000,",
             "  \"perimeter\": 39.050,",
             "  \"orientation\": \"counterclockwise\",",
             "  \"centroid\": [5.246, 4.912],",
             "  \"bounding_box\": [0.000, 0.000, 10.000, 10.000],",
             "  \"closing_edge\": {\"length\": 10.050, \"azimuth\": 185.710593},",
             "  \"crossings\": [],",
             "  \"crossing_count\": 0,",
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
             "  \"traverse\": {\"legs_length\": 29.000, \"misclosure\": 10.050, \"precision\": 2, "
             "\"adjusted\": {\"vertices\": [[0.000, 0.000], [9.655, -3.448], [9.310, 3.103], "
             "[0.000, 0.000]], \"area\": 31.034}},",
             "  \"unit\": \"ft\",",
             "  \"area_m2\": 8.826,",
             "  \"area_ha\": 0.001,",
             "  \"area_ft2\": 95.000,",
             "  \"area_acres\": 0.002",
             "}"}));
}

TEST(ReportLayout, TextHasAHeaderTheSummaryAndTheAlignedEdgeTable) {
  EXPECT_EQ(
      Report(ReportFormat::kText, {}, "plot.da"),
      Lines({"    Survey report for plot.da",
             "",
             "    Vertices:           4",
             "    Area:               95.000 square units",
             "    Perimeter:          39.050 units",
             "    Orientation:        counter-clockwise",
             "    Centroid:           5.246, 4.912",
             "    Bounding box:       0.000, 0.000 to 10.000, 10.000",
             "    Closing edge:       10.050 units at 185.710593",
             "    Crossing edges:     none",
             "    Legs:               29.000 units",
             "    Misclosure:         10.050 units",
             "    Precision:          1:2",
             "",
             "     From    To          Length       Azimuth   Azimuth (DMS)   Bearing",
             "        1     2          10.000     90.000000     90°00'00.0\"   N 90°00'00.0\" E",
             "        2     3          10.000      0.000000      0°00'00.0\"   N 0°00'00.0\" E",
             "        3     4           9.000    270.000000    270°00'00.0\"   S 90°00'00.0\" W",
             "        4     1          10.050    185.710593    185°42'38.1\"   S 5°42'38.1\" W",
             ""}));
}

TEST(ReportLayout, ABufferTooSmallKeepsWhatFitsAndSaysSo) {
  char buffer[10];
  ReportOutput out = BufferReport(buffer, sizeof buffer);
  Text(out, "0123456789abc");
  EXPECT_TRUE(out.overflowed);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(out.length)), "0123456789");
}

}  // namespace
}  // namespace report
