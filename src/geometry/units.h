// The length units a report can name for the coordinates, and the areas they give.
#pragma once

#include <cstdint>
#include <string_view>

#include "extended/extended.h"

namespace geometry {

// kNone: the coordinates' unit is not said; the report speaks of "units".
enum class Unit { kNone = 0, kMetre = 1, kFoot = 2, kSurveyFoot = 3 };

// Every unit with its names: the one the user gives (--unit; none for kNone) and the key the
// page's scripts know it by. The number of each is its code in the page's report export.
struct UnitNames {
  Unit unit;
  std::string_view option;
  std::string_view key;
};
inline constexpr UnitNames kUnitNames[] = {
    {Unit::kNone, "", "none"},
    {Unit::kMetre, "m", "metre"},
    {Unit::kFoot, "ft", "foot"},
    {Unit::kSurveyFoot, "usft", "surveyFoot"},
};

// The unit of that option name; false for any other name (an empty one too).
bool UnitNamed(std::string_view name, Unit& unit);

// The unit of that code; false for a number no unit has.
bool UnitOfCode(std::int32_t code, Unit& unit);

// The option name ("m", "ft", "usft"); empty for kNone.
std::string_view UnitName(Unit unit);

// An area in the unit's square, as square metres and as square feet: of the same foot for the
// feet, of the international foot for metres.
struct AreaInUnits {
  extended::Extended square_metres;
  extended::Extended square_feet;
};
AreaInUnits ConvertArea(Unit unit, extended::Extended area);

}  // namespace geometry
