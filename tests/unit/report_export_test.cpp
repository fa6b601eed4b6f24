// The page's report export: vertices handed over one by one, the report's bytes read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

extern "C" {
void tegrix_report_clear();
std::int32_t tegrix_report_add_vertex(double x, double y, std::int32_t from_leg);
std::int32_t tegrix_report_add_source_byte(std::int32_t byte);
std::int32_t tegrix_report_make(std::int32_t format, std::int32_t unit, std::int32_t adjust,
                                std::int32_t closed);
std::int32_t tegrix_report_byte(std::int32_t index);
}

namespace {

std::string ReadBack(std::int32_t length) {
  std::string bytes;
  for (std::int32_t i = 0; i < length; ++i) bytes += static_cast<char>(tegrix_report_byte(i));
  return bytes;
}

TEST(ReportExport, GivesTheReportOfTheVerticesHandedOver) {
  tegrix_report_clear();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) {
    ASSERT_EQ(tegrix_report_add_vertex(x, y, 0), 0);
  }
  std::int32_t length = tegrix_report_make(1, 0, 0, 0);
  ASSERT_GT(length, 0);
  EXPECT_EQ(ReadBack(length).substr(0, 70),
            "from,to,length,azimuth_deg,azimuth_dms,bearing\r\n0,1,4.000,90.000000,\"9");
  EXPECT_EQ(tegrix_report_byte(length), -1);
  // JSON with a unit, from the same vertices.
  std::string json = ReadBack(tegrix_report_make(2, 1, 0, 0));
  EXPECT_NE(json.find("\"area_m2\": 6.000,"), std::string::npos) << json;
}

// The text report's heading names the data file handed over, until the next clear.
TEST(ReportExport, TheTextHeadingNamesTheFileHandedOver) {
  auto headingAfter = [](const std::string& name) {
    tegrix_report_clear();
    for (char c : name) EXPECT_EQ(tegrix_report_add_source_byte(static_cast<unsigned char>(c)), 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) {
      tegrix_report_add_vertex(x, y, 0);
    }
    std::string text = ReadBack(tegrix_report_make(0, 0, 0, 0));
    return text.substr(0, text.find("\r\n"));
  };
  EXPECT_EQ(headingAfter("field 7.xy"), "    Survey report for field 7.xy");
  EXPECT_EQ(headingAfter(""), "    Survey report");

  tegrix_report_clear();
  std::int32_t added = 0;
  while (tegrix_report_add_source_byte('a') == 0) ++added;
  EXPECT_EQ(added, 4096);
}

// A traverse's legs leave the closing one out unless `closed` (or `adjust`) says otherwise.
TEST(ReportExport, HandsOnWhetherTheLegsAreClosed) {
  tegrix_report_clear();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {1.0, 10.0}}) {
    ASSERT_EQ(tegrix_report_add_vertex(x, y, x != 0 || y != 0), 0);
  }
  const std::pair<std::int32_t, std::int32_t> requests[] = {{0, 0}, {0, 1}, {1, 0}};
  const char* closures[] = {"\"closed\": false", "\"closed\": true", "\"closed\": true"};
  for (int i = 0; i < 3; ++i) {
    std::string json = ReadBack(tegrix_report_make(2, 0, requests[i].first, requests[i].second));
    EXPECT_NE(json.find(closures[i]), std::string::npos) << json;
  }
}

TEST(ReportExport, RefusesWhatItCannotReport) {
  tegrix_report_clear();
  tegrix_report_add_vertex(0, 0, 0);
  tegrix_report_add_vertex(1, 0, 0);
  EXPECT_EQ(tegrix_report_make(0, 0, 0, 0), -1);  // two vertices
  tegrix_report_add_vertex(1, 1, 0);
  EXPECT_EQ(tegrix_report_make(99, 0, 0, 0), -1);  // no such format
  EXPECT_EQ(tegrix_report_make(0, 4, 0, 0), -1);   // no such unit
  EXPECT_GT(tegrix_report_make(0, 0, 0, 0), 0);
  for (int i = 3; i < 256; ++i) ASSERT_EQ(tegrix_report_add_vertex(i, 0, 0), 0);
  EXPECT_EQ(tegrix_report_add_vertex(0, 0, 0), -1);  // the 257th
}

}  // namespace
