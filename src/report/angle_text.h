// An azimuth in degrees as surveyors write it: degrees, minutes and seconds to a tenth
// (45°30'00.0"), and as a quadrant bearing from north or south towards east or west
// (N 45°30'00.0" E).
#pragma once

#include <cstdint>
#include <string_view>

namespace report {

// Long enough for "N 359°59'59.9" E" in UTF-8.
inline constexpr std::int32_t kLongestAngleText = 24;

struct AngleText {
  char bytes[kLongestAngleText];
  std::int32_t length;
};

inline std::string_view View(const AngleText& text) {
  return std::string_view(text.bytes, static_cast<std::size_t>(text.length));
}

// `azimuth` in degrees, 0 <= azimuth < 360. Both round to the nearest tenth of a second first;
// an azimuth that rounds to 360° is 0°.
AngleText DegreesMinutesSeconds(double azimuth);
AngleText QuadrantBearing(double azimuth);

}  // namespace report
