/*
 * Looks up units in kUnitNames by option name, by numeric code or by value, and converts an area
 * into square metres and square feet through exact whole-number ratios for the foot's square.
 */
#include "geometry/units.h"

#include <algorithm>
#include <iterator>

namespace geometry {
namespace {

using extended::Extended;

// A foot is 0.3048 m, a US survey foot 1200/3937 m; their squares as exact whole-number
// ratios, so that each conversion is one product and one quotient, each rounded once.
const Extended kSquareFootNumerator = extended::FromUnsigned(9290304);  // 0.3048^2 x 10^8
const Extended kSquareFootDenominator = extended::FromUnsigned(100000000);
const Extended kSquareSurveyFootNumerator = extended::FromUnsigned(1440000);     // 1200^2
const Extended kSquareSurveyFootDenominator = extended::FromUnsigned(15499969);  // 3937^2

}  // namespace

bool UnitNamed(std::string_view name, Unit& unit) {
  const auto* found = std::find_if(std::begin(kUnitNames), std::end(kUnitNames),
                                   [name](const UnitNames& names) { return names.option == name; });
  // An empty name is refused before the search result is used, since kNone's option is empty and
  // would otherwise match it.
  if (name.empty() || found == std::end(kUnitNames)) return false;
  unit = found->unit;
  return true;
}

bool UnitOfCode(std::int32_t code, Unit& unit) {
  const auto* found = std::find_if(
      std::begin(kUnitNames), std::end(kUnitNames),
      [code](const UnitNames& names) { return static_cast<std::int32_t>(names.unit) == code; });
  // On false the unit keeps whatever it held; for example, code 2 gives kFoot and code 9 gives
  // nothing.
  if (found == std::end(kUnitNames)) return false;
  unit = found->unit;
  return true;
}

std::string_view UnitName(Unit unit) {
  return std::find_if(std::begin(kUnitNames), std::end(kUnitNames),
                      [unit](const UnitNames& names) { return names.unit == unit; })
      ->option;
}

AreaInUnits ConvertArea(Unit unit, Extended area) {
  switch (unit) {
    case Unit::kMetre:
      // Example: 929.0304 square metres times 10^8, divided by 9290304, is 10000 square feet.
      return {area, area * kSquareFootDenominator / kSquareFootNumerator};
    case Unit::kFoot:
      return {area * kSquareFootNumerator / kSquareFootDenominator, area};
    case Unit::kSurveyFoot:
      // The area, already in square survey feet, stays as the square-feet figure, and the ratio of
      // squares turns it into square metres.
      return {area * kSquareSurveyFootNumerator / kSquareSurveyFootDenominator, area};
    case Unit::kNone:
      break;
  }
  return {area, area};
}

}  // namespace geometry
