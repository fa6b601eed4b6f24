#include "geometry/survey.h"

#include <cmath>

#include "console/runtime_stop.h"
#include "extended/arctangent.h"
#include "extended/extended.h"
#include "extended/square_root.h"
#include "geometry/planar_area.h"
#include "geometry/stop_sites.h"

namespace geometry {
namespace {

using extended::Extended;

Figure Stored(Extended value) {
  if (!extended::FitsDouble(value)) return Figure{0.0, true};
  return Figure{extended::StoreDouble(value), false};
}

struct Step {
  Extended dx;
  Extended dy;
};

Step StepBetween(const Point& from, const Point& to) {
  return Step{Extended(to.x) - from.x, Extended(to.y) - from.y};
}

Extended LengthOf(Step step) {
  return extended::SquareRoot(step.dx * step.dx + step.dy * step.dy);
}

// The area as the dialogue reports it, by the same translation and sum; the sign of the sum
// tells the direction of travel.
struct SignedArea {
  Figure area;
  bool clockwise;
  bool has_orientation;
};

SignedArea AreaOf(const Polygon& polygon) {
  bool overflow = false;
  double sum = TrapezoidSum(polygon, &overflow);
  console::SetArithmeticSite(sites::kSurveyFigures);
  if (overflow) return SignedArea{Figure{0.0, true}, false, true};
  return SignedArea{Figure{std::fabs(sum), false}, sum > 0.0, sum != 0.0};
}

void MeasureEdges(Survey& survey, Extended& perimeter, Extended& legs) {
  const std::int32_t count = EdgeCount(survey);
  perimeter = 0;
  legs = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t next = i + 1 == count ? 0 : i + 1;
    Step step = StepBetween(VertexAt(survey, i), VertexAt(survey, next));
    Extended length = LengthOf(step);
    perimeter += length;
    if (next != 0) legs += length;
    Edge& edge = survey.edges[i];
    edge.from = i;
    edge.to = next;
    edge.length = Stored(length);
    edge.has_direction = length != 0;
    edge.azimuth = edge.has_direction
                       ? extended::StoreDouble(extended::AzimuthDegrees(step.dx, step.dy))
                       : 0.0;
  }
}

// Plain comparisons, so that between 0 and -0 the first met stays on every build (the C
// library's fmin and fmax may return either).
void FindBoundingBox(Survey& survey) {
  const Point& first = VertexAt(survey, 0);
  survey.min_x = survey.max_x = first.x;
  survey.min_y = survey.max_y = first.y;
  for (std::int32_t i = 1; i < EdgeCount(survey); ++i) {
    const Point& p = VertexAt(survey, i);
    if (p.x < survey.min_x) survey.min_x = p.x;
    if (p.x > survey.max_x) survey.max_x = p.x;
    if (p.y < survey.min_y) survey.min_y = p.y;
    if (p.y > survey.max_y) survey.max_y = p.y;
  }
}

bool WithinBounds(const Survey& survey, Figure x, Figure y) {
  return !x.overflow && !y.overflow && survey.min_x <= x.value && x.value <= survey.max_x &&
         survey.min_y <= y.value && y.value <= survey.max_y;
}

// The centre of the area, with the vertices taken relative to the first so that map-grid
// coordinates keep their digits. A polygon of no area has none, and neither has one whose
// loops of opposite sense cancel so far that the centre of what is left falls outside it: that
// point is no centre of any land. Returns twice the signed area, positive counter-clockwise,
// which no double input overflows.
Extended FindCentroid(Survey& survey) {
  const std::int32_t count = EdgeCount(survey);
  const Point& origin = VertexAt(survey, 0);
  Extended twice_area = 0, moment_x = 0, moment_y = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    Step a = StepBetween(origin, VertexAt(survey, i));
    Step b = StepBetween(origin, VertexAt(survey, i + 1 == count ? 0 : i + 1));
    Extended cross = a.dx * b.dy - b.dx * a.dy;
    twice_area += cross;
    moment_x += (a.dx + b.dx) * cross;
    moment_y += (a.dy + b.dy) * cross;
  }
  survey.centroid_x = survey.centroid_y = Figure{0.0, false};
  if (twice_area == 0 || (!survey.area.overflow && survey.area.value == 0)) {
    survey.no_centroid = NoCentroid::kZeroArea;
    return twice_area;
  }
  Figure x = Stored(moment_x / (twice_area * 3) + origin.x);
  Figure y = Stored(moment_y / (twice_area * 3) + origin.y);
  if (!x.overflow && !y.overflow && !WithinBounds(survey, x, y)) {
    survey.no_centroid = NoCentroid::kOutsideBounds;
    return twice_area;
  }
  survey.no_centroid = NoCentroid::kNone;
  survey.centroid_x = x;
  survey.centroid_y = y;
  return twice_area;
}

// n of 1:n, rounded to the nearest integer: the legs' noise must not tip 39 / 1 to 38. The
// misclosure is more than the noise, so n stays below kClosureNoiseDivisor.
Figure PrecisionRatio(Extended legs, Extended misclosure) {
  long long whole = extended::RoundToInteger(legs / misclosure);
  return Stored(extended::FromUnsigned(static_cast<std::uint64_t>(whole)));
}

// The compass rule: each point moves against the misclosure in proportion to the length
// travelled to reach it, so that the last lands on the first.
void AdjustByCompassRule(Survey& survey, Extended legs) {
  Traverse& traverse = survey.traverse;
  Polygon& adjusted = traverse.adjusted_polygon;
  const std::int32_t count = EdgeCount(survey);
  bool overflow = false;
  if (traverse.closed_exactly) {
    adjusted = survey.polygon;
  } else {
    adjusted.Clear();
    adjusted.AddPoint(VertexAt(survey, 0));
    Step misclosure = StepBetween(VertexAt(survey, 0), VertexAt(survey, count - 1));
    Extended travelled = 0;
    for (std::int32_t i = 1; i < count; ++i) {
      travelled += LengthOf(StepBetween(VertexAt(survey, i - 1), VertexAt(survey, i)));
      Extended share = travelled / legs;
      const Point& p = VertexAt(survey, i);
      Figure x = Stored(p.x - misclosure.dx * share);
      Figure y = Stored(p.y - misclosure.dy * share);
      overflow = overflow || x.overflow || y.overflow;
      adjusted.AddPoint(Point{x.value, y.value});
    }
  }
  traverse.adjusted_vertices_overflow = overflow;
  traverse.adjusted_area = overflow ? Figure{0.0, true} : AreaOf(adjusted).area;
}

void CloseTraverse(Survey& survey, Extended legs, bool closed, bool adjust) {
  Traverse& traverse = survey.traverse;
  traverse.legs_length = Stored(legs);
  traverse.closed = closed;
  traverse.misclosure = traverse.precision = Figure{0.0, false};
  traverse.closed_exactly = false;
  traverse.adjusted = adjust;
  if (!closed) return;
  const std::int32_t last = EdgeCount(survey) - 1;
  Extended misclosure = LengthOf(StepBetween(VertexAt(survey, last), VertexAt(survey, 0)));
  traverse.closed_exactly = misclosure * kClosureNoiseDivisor <= legs;
  if (traverse.closed_exactly) {
    survey.edge_count = last;
  } else {
    traverse.misclosure = survey.edges[last].length;
    traverse.precision = PrecisionRatio(legs, misclosure);
  }
  if (adjust) AdjustByCompassRule(survey, legs);
}

void ConvertUnits(Survey& survey) {
  if (survey.unit == Unit::kNone) return;
  if (survey.area.overflow) {
    survey.area_m2 = survey.area_ha = survey.area_ft2 = survey.area_acres = survey.area;
    return;
  }
  AreaInUnits converted = ConvertArea(survey.unit, Extended(survey.area.value));
  survey.area_m2 = Stored(converted.square_metres);
  survey.area_ha = Stored(converted.square_metres / 10000);
  survey.area_ft2 = Stored(converted.square_feet);
  survey.area_acres = Stored(converted.square_feet / 43560);
}

}  // namespace

void SurveyPolygon(const Polygon& polygon, SurveyRequest request, Survey& survey) {
  survey.polygon = polygon;
  survey.unit = request.unit;
  SignedArea signed_area = AreaOf(polygon);
  survey.area = signed_area.area;
  survey.clockwise = signed_area.clockwise;
  survey.has_orientation = signed_area.has_orientation;

  console::SetArithmeticSite(sites::kSurveyFigures);
  Extended perimeter, legs;
  MeasureEdges(survey, perimeter, legs);
  survey.edge_count = EdgeCount(survey);
  survey.perimeter = Stored(perimeter);
  FindBoundingBox(survey);
  Extended twice_area = FindCentroid(survey);
  // Where the area overflows a double its sum cannot tell the direction; the wider sum can.
  if (survey.area.overflow) survey.clockwise = twice_area < 0;
  survey.crossing_count = FindCrossings(&VertexAt(survey, 0), EdgeCount(survey), survey.crossings,
                                        kMostCrossingsListed);
  survey.is_traverse = polygon.IsTraverse();
  if (survey.is_traverse) {
    CloseTraverse(survey, legs, request.closed || request.adjust, request.adjust);
  }
  ConvertUnits(survey);
}

}  // namespace geometry
