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
};

SignedArea AreaOf(const Polygon& polygon) {
  bool overflow = false;
  double sum = TrapezoidSum(polygon, &overflow);
  console::SetArithmeticSite(sites::kSurveyFigures);
  if (overflow) return SignedArea{Figure{0.0, true}, false};
  return SignedArea{Figure{std::fabs(sum), false}, sum > 0.0};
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
    edge.azimuth = extended::StoreDouble(extended::AzimuthDegrees(step.dx, step.dy));
  }
}

void FindBoundingBox(Survey& survey) {
  const Point& first = VertexAt(survey, 0);
  survey.min_x = survey.max_x = first.x;
  survey.min_y = survey.max_y = first.y;
  for (std::int32_t i = 1; i < EdgeCount(survey); ++i) {
    const Point& p = VertexAt(survey, i);
    survey.min_x = std::fmin(survey.min_x, p.x);
    survey.max_x = std::fmax(survey.max_x, p.x);
    survey.min_y = std::fmin(survey.min_y, p.y);
    survey.max_y = std::fmax(survey.max_y, p.y);
  }
}

// The centre of the area, with the vertices taken relative to the first so that map-grid
// coordinates keep their digits; for a polygon of no signed area, the mean of its vertices.
// Returns twice the signed area, positive counter-clockwise, which no double input overflows.
Extended FindCentroid(Survey& survey) {
  const std::int32_t count = EdgeCount(survey);
  const Point& origin = VertexAt(survey, 0);
  Extended twice_area = 0, moment_x = 0, moment_y = 0, sum_x = 0, sum_y = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    Step a = StepBetween(origin, VertexAt(survey, i));
    Step b = StepBetween(origin, VertexAt(survey, i + 1 == count ? 0 : i + 1));
    Extended cross = a.dx * b.dy - b.dx * a.dy;
    twice_area += cross;
    moment_x += (a.dx + b.dx) * cross;
    moment_y += (a.dy + b.dy) * cross;
    sum_x += a.dx;
    sum_y += a.dy;
  }
  Extended cx, cy;
  if (twice_area != 0) {
    cx = moment_x / (twice_area * 3);
    cy = moment_y / (twice_area * 3);
  } else {
    cx = sum_x / count;
    cy = sum_y / count;
  }
  survey.centroid_x = Stored(cx + origin.x);
  survey.centroid_y = Stored(cy + origin.y);
  return twice_area;
}

// n of 1:n, rounded down.
Figure PrecisionRatio(Extended legs, Extended misclosure) {
  Extended ratio = legs / misclosure;
  if (!extended::FitsDouble(ratio)) return Figure{0.0, true};
  constexpr Extended kIntegerRange = extended::FromParts(1ull << 63, 0);  // 2^63
  if (ratio >= kIntegerRange) return Stored(ratio);
  long long whole = extended::RoundToInteger(ratio);
  if (extended::FromUnsigned(static_cast<std::uint64_t>(whole)) > ratio) --whole;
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

void CloseTraverse(Survey& survey, Extended legs, bool adjust) {
  Traverse& traverse = survey.traverse;
  const Edge& closing = survey.edges[EdgeCount(survey) - 1];
  Extended misclosure =
      LengthOf(StepBetween(VertexAt(survey, EdgeCount(survey) - 1), VertexAt(survey, 0)));
  traverse.legs_length = Stored(legs);
  traverse.misclosure = closing.length;
  traverse.closed_exactly = misclosure == 0;
  traverse.precision =
      traverse.closed_exactly ? Figure{0.0, false} : PrecisionRatio(legs, misclosure);
  traverse.adjusted = adjust;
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

  console::SetArithmeticSite(sites::kSurveyFigures);
  Extended perimeter, legs;
  MeasureEdges(survey, perimeter, legs);
  survey.perimeter = Stored(perimeter);
  FindBoundingBox(survey);
  Extended twice_area = FindCentroid(survey);
  // Where the area overflows a double its sum cannot tell the direction; the wider sum can.
  if (survey.area.overflow) survey.clockwise = twice_area < 0;
  survey.crossing_count = FindCrossings(&VertexAt(survey, 0), EdgeCount(survey), survey.crossings,
                                        kMostCrossingsListed);
  survey.is_traverse = polygon.IsTraverse();
  if (survey.is_traverse) CloseTraverse(survey, legs, request.adjust);
  ConvertUnits(survey);
}

}  // namespace geometry
