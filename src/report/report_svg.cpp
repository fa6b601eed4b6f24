// The polygon as an SVG drawing, laid out as the page draws it: north up, the same scale on both
// axes, the vertices numbered from 1 with labels that cover no other, the crossing edges drawn
// thick and dashed, a north arrow and a scale bar of a round length in the polygon's unit.
// Coordinates can be anything a double holds, from spans of 1e-320 to +-1.7e308: every one is
// divided by the largest magnitude first, and the whole layout is worked out in the extended
// type, so that nothing overflows and every build writes the same bytes.
#include <initializer_list>

#include "console/powers_of_ten.h"
#include "extended/extended.h"
#include "report/report.h"

namespace report {

using extended::Extended;
using geometry::kMostCrossingsListed;
using geometry::Polygon;
using geometry::Survey;
using geometry::Unit;
using geometry::UnitName;
namespace {

// The view's size in pixels, and the room the polygon keeps from its edges.
constexpr double kWidth = 400;
constexpr double kHeight = 300;
constexpr double kMargin = 30;
constexpr double kLabelHeight = 14;
constexpr double kCharWidth = 7;
constexpr double kDotRadius = 3.5;
constexpr double kLabelGap = 4;
constexpr double kLabelBaseline = 3.5;  // from the label box's bottom
constexpr double kScaleBarTarget = 80;  // pixels a round length should come close to
constexpr double kScaleBarLeft = 12;
constexpr double kScaleBarBase = kHeight - 10;
constexpr double kScaleBarTick = 5;  // the height of the bar's ends
constexpr std::int32_t kPixelDecimals = 2;

// The look the page gives its drawing, written into the file so that it is seen without it.
constexpr std::string_view kStyle =
    "<style>.edge{fill:none;stroke:#0b62c4;stroke-width:1.5}"
    ".crossing{stroke:#8a4b00;stroke-width:3;stroke-dasharray:2 3}"
    ".area{fill:#0b62c4;fill-opacity:0.12;stroke:none}"
    ".vertex circle{fill:#0b62c4}"
    "text{font:11px sans-serif;fill:#1b1f24;text-anchor:middle}"
    ".scale-bar path{fill:none;stroke:#1b1f24;stroke-width:1.5}"
    ".north path{fill:#1b1f24}</style>";
constexpr std::string_view kNorthArrow =
    "<g class=\"north\" transform=\"translate(382 24)\"><path d=\"M0,-14L6,6L0,2L-6,6Z\"/>"
    "<text x=\"0\" y=\"18\">N</text></g>";

struct Pixel {
  Extended x;
  Extended y;
};

struct Box {
  Extended left, right, top, bottom;
};

// Where each vertex goes, and how many of the polygon's units one pixel holds.
struct View {
  Pixel points[Polygon::kMaxVertices];
  std::int32_t count;
  Extended units_per_pixel;
};

Extended Magnitude(double value) {
  return value < 0 ? -Extended(value) : Extended(value);
}

void Lay(const Survey& survey, View& view) {
  view.count = survey.polygon.VertexCount();
  Extended magnitude = 0.0;
  for (std::int32_t i = 0; i < view.count; ++i) {
    const geometry::Point& vertex = geometry::VertexAt(survey, i);
    if (Magnitude(vertex.x) > magnitude) magnitude = Magnitude(vertex.x);
    if (Magnitude(vertex.y) > magnitude) magnitude = Magnitude(vertex.y);
  }
  if (!(magnitude > 0.0)) magnitude = 1.0;
  Extended min_u = 0.0, max_u = 0.0, min_v = 0.0, max_v = 0.0;
  for (std::int32_t i = 0; i < view.count; ++i) {
    const geometry::Point& vertex = geometry::VertexAt(survey, i);
    Extended u = Extended(vertex.x) / magnitude, v = Extended(vertex.y) / magnitude;
    view.points[i] = {u, v};
    if (i == 0 || u < min_u) min_u = u;
    if (i == 0 || u > max_u) max_u = u;
    if (i == 0 || v < min_v) min_v = v;
    if (i == 0 || v > max_v) max_v = v;
  }
  Extended per_pixel = (max_u - min_u) / (kWidth - 2 * kMargin);
  Extended across = (max_v - min_v) / (kHeight - 2 * kMargin);
  if (across > per_pixel) per_pixel = across;
  if (!(per_pixel > 0.0)) per_pixel = Extended(1.0) / (kWidth - 2 * kMargin);  // one point
  Extended centre_u = min_u / 2.0 + max_u / 2.0, centre_v = min_v / 2.0 + max_v / 2.0;
  for (std::int32_t i = 0; i < view.count; ++i) {
    Pixel& p = view.points[i];
    p = {Extended(kWidth / 2) + (p.x - centre_u) / per_pixel,
         Extended(kHeight / 2) - (p.y - centre_v) / per_pixel};
  }
  view.units_per_pixel = per_pixel * magnitude;
}

void PixelNumber(ReportOutput& out, Extended value) {
  Real(out, extended::StoreDouble(value), 0, kPixelDecimals);
}

// An attribute: ` name="value"` with the value in pixels.
void PixelAttribute(ReportOutput& out, std::string_view name, Extended value) {
  Text(out, " ");
  Text(out, name);
  Text(out, "=\"");
  PixelNumber(out, value);
  Text(out, "\"");
}

void PointList(ReportOutput& out, const View& view) {
  for (std::int32_t i = 0; i < view.count; ++i) {
    if (i > 0) Text(out, " ");
    PixelNumber(out, view.points[i].x);
    Text(out, ",");
    PixelNumber(out, view.points[i].y);
  }
}

void Outline(ReportOutput& out, const View& view) {
  Text(out, "<polygon class=\"area\" points=\"");
  PointList(out, view);
  Text(out, "\"/>");
  EndLine(out);
  Text(out, "<polygon class=\"edge\" points=\"");
  PointList(out, view);
  Text(out, "\"/>");
  EndLine(out);
}

// Each edge that takes part in a listed crossing, once, in the order the crossings list them.
void CrossingEdges(ReportOutput& out, const Survey& survey, const View& view) {
  bool marked[Polygon::kMaxVertices] = {};
  std::int32_t listed =
      survey.crossing_count < kMostCrossingsListed ? survey.crossing_count : kMostCrossingsListed;
  for (std::int32_t i = 0; i < listed; ++i) {
    for (std::int32_t edge : {survey.crossings[i].first, survey.crossings[i].second}) {
      if (marked[edge]) continue;
      marked[edge] = true;
      const geometry::Edge& ends = survey.edges[edge];
      Text(out, "<line class=\"crossing\" data-edge=\"");
      Integer(out, ends.from + 1, 0);
      Text(out, "-");
      Integer(out, ends.to + 1, 0);
      Text(out, "\"");
      PixelAttribute(out, "x1", view.points[ends.from].x);
      PixelAttribute(out, "y1", view.points[ends.from].y);
      PixelAttribute(out, "x2", view.points[ends.to].x);
      PixelAttribute(out, "y2", view.points[ends.to].y);
      Text(out, "/>");
      EndLine(out);
    }
  }
}

// --- The vertex labels ---

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Box& box) {
  return box.left >= 0.0 && box.top >= 0.0 && box.right <= kWidth && box.bottom <= kHeight;
}

// The eight directions a label can lie in from its vertex (y down), as unit steps.
constexpr double kDiagonal = 0.70710678118654752440;
constexpr double kDirections[8][2] = {
    {1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
    {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};

// The directions in the order a label tries them: the one facing most away from the middle of
// the polygon first.
void DirectionOrder(Pixel away, std::int32_t (&order)[8]) {
  Extended facing[8];
  for (std::int32_t d = 0; d < 8; ++d) {
    facing[d] = away.x * kDirections[d][0] + away.y * kDirections[d][1];
    std::int32_t at = d;
    for (; at > 0 && facing[order[at - 1]] < facing[d]; --at) order[at] = order[at - 1];
    order[at] = d;
  }
}

// Where the scale bar (with room for its label) and the north arrow go.
constexpr std::int32_t kReservedCount = 2;
void Reserve(Box* taken) {
  taken[0] = {0.0, kScaleBarLeft + 2 * kScaleBarTarget + 4, kHeight - 24, kHeight};
  taken[1] = {kWidth - 30, kWidth, 0.0, 48.0};
}

std::int32_t Digits(std::int32_t number) {
  std::int32_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// Each label takes the first of its places that lies in the view and covers no vertex, no
// other label and neither the scale bar nor the arrow; a label with none is left out (its
// vertex keeps its title). `placed[i]` says whether vertex i has its label at `boxes[i]`.
struct Labels {
  Box boxes[Polygon::kMaxVertices];
  bool placed[Polygon::kMaxVertices];
};

void PlaceLabels(const View& view, Labels& labels) {
  Box taken[2 * Polygon::kMaxVertices + kReservedCount];
  std::int32_t count = 0;
  Pixel middle{0.0, 0.0};
  for (std::int32_t i = 0; i < view.count; ++i) {
    const Pixel& p = view.points[i];
    middle.x += p.x / static_cast<double>(view.count);
    middle.y += p.y / static_cast<double>(view.count);
    taken[count++] = {p.x - kDotRadius, p.x + kDotRadius, p.y - kDotRadius, p.y + kDotRadius};
  }
  Reserve(taken + count);
  count += kReservedCount;
  for (std::int32_t i = 0; i < view.count; ++i) {
    const Pixel& p = view.points[i];
    Extended half_width = kCharWidth * Digits(i + 1) / 2.0, half_height = kLabelHeight / 2;
    std::int32_t order[8];
    DirectionOrder({p.x - middle.x, p.y - middle.y}, order);
    labels.placed[i] = false;
    for (std::int32_t d : order) {
      Extended x = p.x + kDirections[d][0] * (kDotRadius + kLabelGap + half_width);
      Extended y = p.y + kDirections[d][1] * (kDotRadius + kLabelGap + half_height);
      Box box{x - half_width, x + half_width, y - half_height, y + half_height};
      bool free = Inside(box);
      for (std::int32_t t = 0; free && t < count; ++t) free = !Overlap(box, taken[t]);
      if (!free) continue;
      taken[count++] = box;
      labels.boxes[i] = box;
      labels.placed[i] = true;
      break;
    }
  }
}

void Vertices(ReportOutput& out, const Survey& survey, const View& view) {
  Labels labels;
  PlaceLabels(view, labels);
  for (std::int32_t i = 0; i < view.count; ++i) {
    Text(out, "<g class=\"vertex\"><circle");
    PixelAttribute(out, "cx", view.points[i].x);
    PixelAttribute(out, "cy", view.points[i].y);
    Text(out, " r=\"");
    Real(out, kDotRadius, 0, 1);
    Text(out, "\"/>");
    if (labels.placed[i]) {
      const Box& box = labels.boxes[i];
      Text(out, "<text");
      PixelAttribute(out, "x", box.left / 2.0 + box.right / 2.0);
      PixelAttribute(out, "y", box.bottom - kLabelBaseline);
      Text(out, ">");
      Integer(out, i + 1, 0);
      Text(out, "</text>");
    }
    Text(out, "<title>Vertex ");
    Integer(out, i + 1, 0);
    Text(out, ": ");
    Real(out, geometry::VertexAt(survey, i).x, 0, kLengthDecimals);
    Text(out, ", ");
    Real(out, geometry::VertexAt(survey, i).y, 0, kLengthDecimals);
    Text(out, "</title></g>");
    EndLine(out);
  }
}

// --- The scale bar ---

// A round length: digit (1, 2 or 5) times 10^exponent.
struct RoundLength {
  std::int32_t digit;
  std::int32_t exponent;
};

Extended PowerOfTen(std::int32_t exponent) {
  return console::ScaleByPowerOfTen(1.0, exponent);
}

// The round length nearest below what `kScaleBarTarget` pixels hold.
RoundLength ScaleLength(const View& view) {
  Extended target = view.units_per_pixel * kScaleBarTarget;
  // log10(2) is 0.30103 to 5 places: a first guess, then put right.
  std::int32_t binary = extended::BinaryExponent(target);
  std::int32_t exponent = binary * 30103 / 100000 - (binary < 0 ? 1 : 0);
  while (PowerOfTen(exponent + 1) <= target) ++exponent;
  while (PowerOfTen(exponent) > target) --exponent;
  Extended leading = target / PowerOfTen(exponent);
  std::int32_t digit = leading >= 5.0 ? 5 : leading >= 2.0 ? 2 : 1;
  return {digit, exponent};
}

// "5000", "0.02" or "5e-321".
void RoundLengthText(ReportOutput& out, RoundLength length) {
  if (length.exponent >= 0 && length.exponent <= 6) {
    Integer(out, length.digit, 0);
    for (std::int32_t i = 0; i < length.exponent; ++i) Text(out, "0");
  } else if (length.exponent < 0 && length.exponent >= -4) {
    Text(out, "0.");
    for (std::int32_t i = -1; i > length.exponent; --i) Text(out, "0");
    Integer(out, length.digit, 0);
  } else {
    Integer(out, length.digit, 0);
    Text(out, "e");
    Integer(out, length.exponent, 0);
  }
}

void ScaleBar(ReportOutput& out, const Survey& survey, const View& view) {
  RoundLength length = ScaleLength(view);
  Extended pixels = console::ScaleByPowerOfTen(static_cast<double>(length.digit), length.exponent) /
                    view.units_per_pixel;
  Text(out, "<g class=\"scale-bar\" data-length=\"");
  RoundLengthText(out, length);
  Text(out, "\"><path d=\"M");
  Real(out, kScaleBarLeft, 0, 0);
  Text(out, ",");
  Real(out, kScaleBarBase - kScaleBarTick, 0, 0);
  Text(out, "V");
  Real(out, kScaleBarBase, 0, 0);
  Text(out, "H");
  PixelNumber(out, kScaleBarLeft + pixels);
  Text(out, "V");
  Real(out, kScaleBarBase - kScaleBarTick, 0, 0);
  Text(out, "\"/><text");
  PixelAttribute(out, "x", kScaleBarLeft + pixels / 2.0);
  PixelAttribute(out, "y", kScaleBarBase - kScaleBarTick - 2);
  Text(out, ">");
  RoundLengthText(out, length);
  Text(out, " ");
  Text(out, survey.unit == Unit::kNone ? "units" : UnitName(survey.unit));
  Text(out, "</text></g>");
  EndLine(out);
}

}  // namespace

void WriteSvgReport(const Survey& survey, ReportOutput& out) {
  View view;
  Lay(survey, view);
  Text(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EndLine(out);
  Text(out,
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" "
       "viewBox=\"0 0 400 300\" role=\"img\" aria-label=\"Drawing of the polygon: ");
  Integer(out, view.count, 0);
  Text(out, " vertices\">");
  EndLine(out);
  Text(out, kStyle);
  EndLine(out);
  Text(out, "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
  EndLine(out);
  Outline(out, view);
  CrossingEdges(out, survey, view);
  Vertices(out, survey, view);
  ScaleBar(out, survey, view);
  Text(out, kNorthArrow);
  EndLine(out);
  Text(out, "</svg>");
  EndLine(out);
}

}  // namespace report
