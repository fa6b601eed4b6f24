// The dialogue and the file reader filling a polygon handed to them: which slots they fill and
// how many vertices they leave, through deletions, legs from the origin and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "memory_console.h"
#include "polygon/dialogue.h"
#include "polygon/file_reader.h"
#include "polygon/vertex_store.h"

namespace polygon {
namespace {

struct CaptureCase {
  const char* name;
  const char* file_name;  // nullptr: the dialogue reads `input` from standard input
  std::string input;
  bool captured;
  std::vector<Point> vertices;  // slots 1 .. VertexCount afterwards
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
  *os << c.name;
}

class Capture : public MemoryConsoleTest, public testing::WithParamInterface<CaptureCase> {};

TEST_P(Capture, FillsTheSlotsFromOneAndCountsTheVertices) {
  const CaptureCase& c = GetParam();
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  Polygon polygon;
  // A polygon left over from an earlier capture must not show through.
  polygon.vertex_count = 5;
  for (Point& point : polygon.vertices) point = Point{99.0, 99.0};
  bool captured;
  if (c.file_name == nullptr) {
    platform::memory::SetStandardInput(c.input);
    captured = EnterPolygon(polygon);
  } else {
    platform::memory::AddFile(c.file_name, c.input);
    captured = ReadPolygonFile(c.file_name, polygon);
  }
  EXPECT_EQ(captured, c.captured);
  if (!c.captured) return;
  ASSERT_EQ(VertexCount(polygon), static_cast<std::int32_t>(c.vertices.size()));
  for (std::size_t i = 0; i < c.vertices.size(); ++i) {
    EXPECT_EQ(polygon.vertices[i + 1].x, c.vertices[i].x) << "vertex " << i + 1;
    EXPECT_EQ(polygon.vertices[i + 1].y, c.vertices[i].y) << "vertex " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, Capture,
    testing::Values(
        CaptureCase{
            "TypedVertices", nullptr, "V 0 0\rV 4 0\rV 4 3\rC\r", true, {{0, 0}, {4, 0}, {4, 3}}},
        // B takes back the last vertex; the next entry fills its slot again.
        CaptureCase{"DeletedVertexIsRefilled",
                    nullptr,
                    "V 0 0\rV 9 9\rB\rV 4 0\rV 4 3\rC\r",
                    true,
                    {{0, 0}, {4, 0}, {4, 3}}},
        // A leg as the first entry starts from the origin, which becomes vertex 1.
        CaptureCase{"LegFirstStartsAtTheOrigin",
                    nullptr,
                    "D 10 0\rV 5 5\rC\r",
                    true,
                    {{0, 0}, {0, 10}, {5, 5}}},
        // Deleting down to nothing lets a leg start from the origin once more.
        CaptureCase{"LegAfterDeletingEverything",
                    nullptr,
                    "V 7 7\rB\rD 10 0\rV 5 5\rC\r",
                    true,
                    {{0, 0}, {0, 10}, {5, 5}}},
        CaptureCase{"GivenUp", nullptr, "V 0 0\rQ\r", false, {}},
        CaptureCase{"CoordinateFile",
                    "square.xy",
                    "0 0\r\n1 0\r\n1 1\r\n0 1\r\n",
                    true,
                    {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        CaptureCase{"TraverseFile", "legs.da", "10 0\r\n5 0\r\n", true, {{0, 0}, {0, 10}, {0, 15}}},
        CaptureCase{"TooFewRecords", "two.xy", "0 0\r\n1 0\r\n", false, {}}),
    CaseName());

}  // namespace
}  // namespace polygon
