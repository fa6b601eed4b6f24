// The dialogue and the file reader filling a polygon handed to them: which vertices they leave,
// through deletions, legs from the origin and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/dialogue.h"
#include "capture/file_reader.h"
#include "case_name.h"
#include "geometry/polygon.h"
#include "memory_console.h"

namespace capture {
namespace {

using geometry::Point;
using geometry::Polygon;

struct CaptureCase {
  const char* name;
  const char* file_name;  // nullptr: the dialogue reads `input` from standard input
  std::string input;
  bool captured;
  std::vector<Point> vertices;  // afterwards
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
  *os << c.name;
}

class Capture : public MemoryConsoleTest, public testing::WithParamInterface<CaptureCase> {};

TEST_P(Capture, LeavesTheVerticesEnteredInOrder) {
  const CaptureCase& c = GetParam();
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  Polygon polygon;
  // A polygon left over from an earlier capture must not show through.
  for (int i = 0; i < 5; ++i) polygon.AddPoint(Point{99.0, 99.0});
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
  ASSERT_EQ(polygon.VertexCount(), static_cast<std::int32_t>(c.vertices.size()));
  for (std::int32_t i = 0; i < polygon.VertexCount(); ++i) {
    EXPECT_EQ(polygon.Vertex(i).x, c.vertices[i].x) << "vertex " << i;
    EXPECT_EQ(polygon.Vertex(i).y, c.vertices[i].y) << "vertex " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, Capture,
    testing::Values(
        CaptureCase{
            "TypedVertices", nullptr, "V 0 0\rV 4 0\rV 4 3\rC\r", true, {{0, 0}, {4, 0}, {4, 3}}},
        // B takes back the last vertex; the next entry takes its place.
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
}  // namespace capture
