// The names of the areas a report gives, in every layout: with a unit, the area in square
// metres, hectares, and the square feet and acres of the unit's own foot (the international
// foot for metres); the US survey foot's are named as such.
#pragma once

#include <string_view>

#include "geometry/units.h"

namespace report {

struct AreaName {
  std::string_view label;  // after the figure in the text
  std::string_view key;    // the JSON member
};

struct AreaNames {
  AreaName square_metres, hectares, square_feet, acres;
  std::string_view square_unit;  // the square of the coordinates' unit, for the adjusted area
};

inline constexpr AreaNames kInternationalAreaNames = {
    {"m2", "area_m2"}, {"ha", "area_ha"}, {"ft2", "area_ft2"}, {"acres", "area_acres"}, "ft2"};
inline constexpr AreaNames kSurveyFootAreaNames = {{"m2", "area_m2"},
                                                   {"ha", "area_ha"},
                                                   {"usft2", "area_usft2"},
                                                   {"US survey acres", "area_us_acres"},
                                                   "usft2"};

// The names for a unit other than kNone.
inline AreaNames AreaNamesOf(geometry::Unit unit) {
  if (unit == geometry::Unit::kSurveyFoot) return kSurveyFootAreaNames;
  AreaNames names = kInternationalAreaNames;
  if (unit == geometry::Unit::kMetre) names.square_unit = "m2";
  return names;
}

}  // namespace report
