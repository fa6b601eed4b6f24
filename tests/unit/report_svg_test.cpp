// The SVG layout: well-formed XML holding the polygon on the view whatever its coordinates, its
// vertices numbered from 1 with labels that cover nothing, its crossing edges marked, a north
// arrow and a scale bar of a round length that is as long as it says; a square byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "case_name.h"
#include "polygon_of.h"
#include "report/report.h"

namespace report {
namespace {

using geometry::Point;
using geometry::Unit;

// Surveys the points into a static Survey and writes the SVG report into a static 128 KiB buffer.
// It returns a copy of the bytes written. Each call reuses both statics, so the result of one call
// is a string that no later call changes.
std::string SvgOf(const std::vector<Point>& points, bool traverse = false,
                  Unit unit = Unit::kNone) {
  static geometry::Survey survey;
  geometry::SurveyPolygon(PolygonOf(points, traverse), {.unit = unit}, survey);
  static char bytes[1 << 17];
  ReportOutput out = BufferReport(bytes, sizeof bytes);
  WriteReport(survey, ReportFormat::kSvg, "", out);
  // An overflow would leave a truncated document, which the XML checks below would misreport as
  // malformed.
  EXPECT_FALSE(out.overflowed);
  return std::string(bytes, static_cast<std::size_t>(out.length));
}

// An element as the checker below reads it: its name, attributes, the text right inside it,
// and the name of the element around it.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  // Every run of text directly inside the element, joined together, including runs separated by
  // child elements.
  std::string text;
  // Empty for the root.
  std::string parent;
};

// Reads the elements of an XML document that uses no comments, CDATA, entities or doctype:
// an empty result with `error` set for anything not well formed (an unclosed or mismatched
// tag, an attribute without a quoted value, a repeated attribute, text outside the root).
std::vector<Element> ReadXml(const std::string& xml, std::string& error) {
  // Elements are kept in the order their start tags appear; `open` holds the indices of elements
  // whose end tag is still awaited, innermost last.
  std::vector<Element> elements;
  std::vector<std::size_t> open;
  // The writer ends every line with CRLF, so the declaration must match exactly, line break
  // included.
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  if (xml.compare(0, declaration.size(), declaration) != 0) error = "no XML declaration";
  std::size_t at = declaration.size();
  bool root_closed = false;
  // Only the first failure is kept, so the reported byte offset is where reading first went wrong.
  auto fail = [&](const std::string& why) {
    if (error.empty()) error = why + " at byte " + std::to_string(at);
  };
  while (error.empty() && at < xml.size()) {
    if (xml[at] != '<') {
      std::size_t end = xml.find('<', at);
      std::string text = xml.substr(at, end - at);
      // '&' is refused because this reader expands no entities; a raw '>' in text counts as
      // unescaped too.
      if (text.find_first_of("&>") != std::string::npos) fail("an unescaped character");
      if (open.empty()) {
        // Between top-level parts only line breaks may appear, such as the CRLF after the
        // declaration and after the root's end tag.
        if (text.find_first_not_of("\r\n") != std::string::npos) fail("text outside the root");
      } else {
        elements[open.back()].text += text;
      }
      // With no further '<', the text run reaches the end and the loop stops.
      at = end == std::string::npos ? xml.size() : end;
      continue;
    }
    std::size_t end = xml.find('>', at);
    if (end == std::string::npos) {
      fail("an unclosed tag");
      break;
    }
    std::string tag = xml.substr(at + 1, end - at - 1);
    at = end + 1;
    // On a mismatch the element is still popped, but the error already set ends the loop.
    if (tag.starts_with('/')) {
      if (open.empty() || elements[open.back()].name != tag.substr(1)) fail("a mismatched end");
      if (!open.empty()) open.pop_back();
      root_closed = open.empty();
      continue;
    }
    // A start tag after the root's end tag would be a second top-level element.
    if (root_closed) fail("a second root");
    // A self-closing tag such as <rect .../> gets an element but is never pushed onto `open`.
    bool empty = tag.ends_with('/');
    if (empty) tag.pop_back();
    Element element;
    std::size_t name_end = tag.find(' ');
    element.name = tag.substr(0, name_end);
    element.parent = open.empty() ? "" : elements[open.back()].name;
    // Each attribute must be a space, a name, '=' and a quoted value. For example, in `circle
    // cx="1" r="3.5"`, i=6 gives equals=9, close=12, name "cx" and value "1". Then i=13 gives "r"
    // and "3.5", and i=21 reaches the end.
    for (std::size_t i = name_end; i != std::string::npos && i < tag.size();) {
      std::size_t equals = tag.find("=\"", i);
      std::size_t close = equals == std::string::npos ? equals : tag.find('"', equals + 2);
      // A missing space before a name, a missing `="` or an unterminated quote all end the
      // attribute scan with an error.
      if (tag[i] != ' ' || close == std::string::npos) {
        fail("a malformed attribute in <" + tag + ">");
        break;
      }
      std::string name = tag.substr(i + 1, equals - i - 1);
      if (name.empty() || name.find_first_of(" <\"") != std::string::npos ||
          !element.attributes.emplace(name, tag.substr(equals + 2, close - equals - 2)).second) {
        fail("a bad or repeated attribute in <" + tag + ">");
      }
      i = close + 1;
    }
    elements.push_back(element);
    if (!empty) open.push_back(elements.size() - 1);
    root_closed = open.empty();
  }
  // This also rejects a document with no element at all.
  if (error.empty() && (!open.empty() || elements.empty())) error = "an unclosed element";
  // Callers never see a partial element list when anything failed.
  if (!error.empty()) elements.clear();
  return elements;
}

// Returns pointers into `elements` in document order; an empty `parent` matches any enclosing
// element. The pointers stay valid only while the vector is unchanged.
std::vector<const Element*> Named(const std::vector<Element>& elements, const std::string& name,
                                  const std::string& parent = "") {
  std::vector<const Element*> found;
  for (const Element& element : elements) {
    if (element.name == name && (parent.empty() || element.parent == parent)) {
      found.push_back(&element);
    }
  }
  return found;
}

// Fails the test if anything follows the number, but still returns the parsed prefix.
double Number(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

struct DrawingCase {
  const char* name;
  std::vector<Point> points;
  bool traverse;
  Unit unit;
  std::vector<std::string> crossing_edges;  // "1-2", by vertex numbers from 1
  const char* scale_text;                   // the scale bar's label
  double scale_pixels;                      // and its length
};

// Google Test uses this to name a failing parameter by the case's name rather than dumping its
// bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) {
  *os << c.name;
}

class Drawing : public testing::TestWithParam<DrawingCase> {};

TEST_P(Drawing, HoldsThePolygonOnTheViewWithItsMarksAndATrueScaleBar) {
  const DrawingCase& c = GetParam();
  std::string svg = SvgOf(c.points, c.traverse, c.unit);
  std::string error;
  std::vector<Element> elements = ReadXml(svg, error);
  ASSERT_EQ(error, "") << svg;
  EXPECT_EQ(elements[0].name, "svg");
  // The drawing is 400 by 300 units, shown at twice that size through width and height.
  EXPECT_EQ(elements[0].attributes.at("viewBox"), "0 0 400 300");

  // Every vertex on the view, spread out, labelled with its number from 1.
  std::vector<const Element*> circles = Named(elements, "circle", "g");
  // Only circles directly inside a group are counted, one per vertex.
  ASSERT_EQ(circles.size(), c.points.size());
  // The largest distance between two vertex dots; above 200 means the polygon fills the view. The
  // square spans from (110,270) to (290,30), a hypot of 180 and 240, which is 300.
  double spread = 0;
  for (const Element* a : circles) {
    double x = Number(a->attributes.at("cx")), y = Number(a->attributes.at("cy"));
    EXPECT_TRUE(x >= 0 && x <= 400 && y >= 0 && y <= 300) << x << ", " << y;
    for (const Element* b : circles) {
      spread = std::max(spread, std::hypot(x - Number(b->attributes.at("cx")),
                                           y - Number(b->attributes.at("cy"))));
    }
  }
  EXPECT_GT(spread, 200);
  // Text in groups includes the vertex numbers, the scale bar's label (which holds a space, as in
  // "10 units") and the north arrow's "N"; the filter below keeps only the numbers.
  std::vector<const Element*> labels = Named(elements, "text", "g");
  std::vector<const Element*> titles = Named(elements, "title", "g");
  ASSERT_EQ(titles.size(), c.points.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_TRUE(titles[i]->text.starts_with("Vertex " + std::to_string(i + 1) + ": "));
  }
  std::vector<std::string> numbers;
  for (const Element* label : labels) {
    if (label->text != "N" && label->text.find(' ') == std::string::npos) {
      numbers.push_back(label->text);
    }
  }
  ASSERT_EQ(numbers.size(), c.points.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));

  std::vector<std::string> crossing_edges;
  // Only crossing edges are drawn as <line> elements, so every line must carry that class, and
  // their order must match the case's list.
  for (const Element* line : Named(elements, "line")) {
    EXPECT_EQ(line->attributes.at("class"), "crossing");
    crossing_edges.push_back(line->attributes.at("data-edge"));
  }
  EXPECT_EQ(crossing_edges, c.crossing_edges);

  // The scale bar: its label, and a path whose horizontal run is the round length's pixels.
  const Element* bar = nullptr;
  for (const Element* group : Named(elements, "g")) {
    if (group->attributes.at("class") == "scale-bar") bar = group;
  }
  ASSERT_NE(bar, nullptr);
  // Relies on document order: the element after the scale-bar group is its path, and the one after
  // that is its label. For the square, d="M12,285V290H72.00V285" gives 72 minus the bar's start at
  // 12, which is 60 pixels.
  const std::string& path = (&*bar + 1)->attributes.at("d");
  std::size_t h = path.find('H');
  double right = Number(path.substr(h + 1, path.rfind('V') - h - 1));
  // The writer prints two decimals, hence the 0.01 tolerance.
  EXPECT_NEAR(right - 12, c.scale_pixels, 0.01) << path;
  EXPECT_EQ((&*bar + 2)->text, c.scale_text);
  EXPECT_NE(svg.find("<g class=\"north\""), std::string::npos);
}

// The expected lengths are the label's length times the smaller of 340 over the width and 240 over
// the height. For the square that is 240/40, which is 6 pixels per unit, so 10 units draw as 60
// pixels. The last three cases push the coordinates toward the top of the double range and down to
// subnormals.
INSTANTIATE_TEST_SUITE_P(
    Polygons, Drawing,
    testing::Values(
        DrawingCase{
            "Square", {{0, 0}, {30, 0}, {30, 40}, {0, 40}}, false, Unit::kNone, {}, "10 units", 60},
        // Legs of 100 east, 50 north, 100 west and 49.9 nearly south, from the origin.
        DrawingCase{"Traverse",
                    {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {-0.087, 0.1}},
                    true,
                    Unit::kMetre,
                    {},
                    "20 m",
                    20 * 340 / 100.087},
        // Edge 1-2 crosses edge 4-5; edge 3-4 meets 5-1 only at no point.
        DrawingCase{"SelfCrossing",
                    {{0, 0}, {100, 0}, {100, 50}, {0, 60}, {50, -10}},
                    false,
                    Unit::kFoot,
                    {"1-2", "4-5"},
                    "20 ft",
                    20 * 340 / 100.0},
        DrawingCase{"Near1e308",
                    {{1.7e308, 1.7e308}, {-1.7e308, 1.7e308}, {-1.7e308, -1.7e308}},
                    false,
                    Unit::kNone,
                    {},
                    "1e308 units",
                    240 / 3.4},
        DrawingCase{"Near1e300",
                    {{1e-300, 0}, {3e-300, 0}, {3e-300, 2e-300}},
                    false,
                    Unit::kSurveyFoot,
                    {},
                    "5e-301 usft",
                    60},
        DrawingCase{"SubnormalSpans",
                    {{1e-320, 0}, {3e-320, 0}, {3e-320, 2e-320}},
                    false,
                    Unit::kNone,
                    {},
                    "5e-321 units",
                    60}),
    CaseName());

// Every number is the real writer's, so the bytes are the point: the same on every build.
TEST(Drawing, OfASquareIsTheseBytes) {
  const char* const lines[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" viewBox=\"0 0 400 "
      "300\" role=\"img\" aria-label=\"Drawing of the polygon: 4 vertices\">",
      "<style>.edge{fill:none;stroke:#0b62c4;stroke-width:1.5}.crossing{stroke:#8a4b00;stroke-"
      "width:3;stroke-dasharray:2 3}.area{fill:#0b62c4;fill-opacity:0.12;stroke:none}.vertex "
      "circle{fill:#0b62c4}text{font:11px sans-serif;fill:#1b1f24;text-anchor:middle}.scale-bar "
      "path{fill:none;stroke:#1b1f24;stroke-width:1.5}.north path{fill:#1b1f24}</style>",
      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>",
      "<polygon class=\"area\" points=\"110.00,270.00 290.00,270.00 290.00,30.00 110.00,30.00\"/>",
      "<polygon class=\"edge\" points=\"110.00,270.00 290.00,270.00 290.00,30.00 110.00,30.00\"/>",
      "<g class=\"vertex\"><circle cx=\"110.00\" cy=\"270.00\" r=\"3.5\"/><text x=\"102.22\" "
      "y=\"263.25\">1</text><title>Vertex 1: 0.000, 0.000</title></g>",
      "<g class=\"vertex\"><circle cx=\"290.00\" cy=\"270.00\" r=\"3.5\"/><text x=\"297.78\" "
      "y=\"283.75\">2</text><title>Vertex 2: 30.000, 0.000</title></g>",
      "<g class=\"vertex\"><circle cx=\"290.00\" cy=\"30.00\" r=\"3.5\"/><text x=\"297.78\" "
      "y=\"23.25\">3</text><title>Vertex 3: 30.000, 40.000</title></g>",
      "<g class=\"vertex\"><circle cx=\"110.00\" cy=\"30.00\" r=\"3.5\"/><text x=\"102.22\" "
      "y=\"23.25\">4</text><title>Vertex 4: 0.000, 40.000</title></g>",
      "<g class=\"scale-bar\" data-length=\"10\"><path d=\"M12,285V290H72.00V285\"/><text "
      "x=\"42.00\" y=\"283.00\">10 units</text></g>",
      "<g class=\"north\" transform=\"translate(382 24)\"><path d=\"M0,-14L6,6L0,2L-6,6Z\"/><text "
      "x=\"0\" y=\"18\">N</text></g>",
      "</svg>"};
  std::string expected;
  // Each line ends with CRLF, as the writer's lines do.
  for (const char* line : lines) expected += std::string(line) + "\r\n";
  EXPECT_EQ(SvgOf({{0, 0}, {30, 0}, {30, 40}, {0, 40}}), expected);
}

TEST(Drawing, LabelsCoverNeitherEachOtherNorAVertexForManyVerticesCloseTogether) {
  // There are 255 vertices on a radius-100 circle, so neighbouring dots sit only a few pixels
  // apart on the view.
  std::vector<Point> ring;
  for (int i = 0; i < 255; ++i) {
    double angle = 2 * 3.141592653589793 * i / 255;
    ring.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
  }
  std::string error;
  std::vector<Element> elements = ReadXml(SvgOf(ring), error);
  ASSERT_EQ(error, "");
  struct Box {
    double left, right, top, bottom;
  };
  std::vector<Box> boxes;
  // No parent filter is used, so every dot in the document is counted.
  for (const Element* circle : Named(elements, "circle")) {
    double x = Number(circle->attributes.at("cx")), y = Number(circle->attributes.at("cy"));
    boxes.push_back({x - 3.5, x + 3.5, y - 3.5, y + 3.5});
  }
  const std::size_t dots = boxes.size();
  for (const Element* label : Named(elements, "text", "g")) {
    if (label->text == "N" || label->text.find(' ') != std::string::npos) continue;
    double x = Number(label->attributes.at("x")), y = Number(label->attributes.at("y"));
    // Assumes about 7 pixels per character and a 14-pixel-high box reaching 3.5 below the
    // baseline, for the 11px font.
    double half = 3.5 * static_cast<double>(label->text.size());
    boxes.push_back({x - half, x + half, y + 3.5 - 14, y + 3.5});
  }
  // More than 20 number labels must be present; the check does not demand one label per vertex.
  EXPECT_GT(boxes.size() - dots, 20u);
  // Boxes clash only when they overlap by more than 0.01, so boxes that merely touch, or differ
  // only by two-decimal rounding, pass.
  auto meet = [](const Box& a, const Box& b) {
    return a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 &&
           b.top < a.bottom - 0.01;
  };
  int clashes = 0;
  // Each label is checked against every dot and every other label, so two clashing labels count
  // twice.
  for (std::size_t i = dots; i < boxes.size(); ++i) {
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      if (j != i && meet(boxes[i], boxes[j])) ++clashes;
    }
  }
  EXPECT_EQ(clashes, 0);
}

}  // namespace
}  // namespace report
