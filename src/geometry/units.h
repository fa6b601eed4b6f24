// The length units a report can name for the coordinates, and the areas they give.
#pragma once

#include <string_view>

#include "extended/extended.h"

namespace geometry {

// kNone: the coordinates' unit is not said; the report speaks of "units".
// The values are the codes the page's report export takes.
enum class Unit { kNone = 0, kMetre = 1, kFoot = 2, kSurveyFoot = 3 };

// "m", "ft" or "usft"; false for any other name.
bool UnitNamed(std::string_view name, Unit& unit);

// The name as the user gives it ("m", "ft", "usft"); empty for kNone.
std::string_view UnitName(Unit unit);

// An area in the unit's square, as square metres and as square feet: of the same foot for the
// feet, of the international foot for metres.
struct AreaInUnits {
  extended::Extended square_metres;
  extended::Extended square_feet;
};
AreaInUnits ConvertArea(Unit unit, extended::Extended area);

}  // namespace geometry
