// Comparing the software sine and cosine with the x87 instructions: bit layouts, distances
// in units in the last place, and the radian values the traverse step takes from an azimuth.
// Shared by the unit tests and the long sweep in fuzz/.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/number_reader.h"
#include "extended/extended.h"
#include "extended/hardware_extended.h"
#include "extended/soft_trig.h"

namespace trig_comparison {

// The bit layouts are the x87 reference's, kept in one place there.
using x87_reference::SameBits;

inline extended::SoftExtended ToSoft(long double value) {
  return x87_reference::FromHardware(value);
}

inline long double FromSoft(extended::SoftExtended soft) {
  return x87_reference::ToHardware(soft);
}

// Finite values numbered in order, so that neighbours differ by one: within a binade the
// significand counts up, and the largest significand of one binade is followed by the
// integer bit alone in the next. Denormals (exponent field 0) continue the count downwards.
inline __int128 Ordinal(extended::SoftExtended v) {
  int field = v.sign_exponent & 0x7FFF;
  __int128 magnitude = field == 0 ? __int128{static_cast<std::int64_t>(v.significand)}
                                  : (__int128{field - 1} << 63) + v.significand;
  return (v.sign_exponent & 0x8000) ? -magnitude : magnitude;
}

// How many units in the last place apart two finite values are (0 only for the same value).
inline std::uint64_t UnitsApart(extended::SoftExtended a, extended::SoftExtended b) {
  __int128 d = Ordinal(a) - Ordinal(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

inline extended::SoftExtended HardwareSine(long double radians) {
  return ToSoft(x87_reference::HardwareSine(radians));
}

inline extended::SoftExtended HardwareCosine(long double radians) {
  return ToSoft(x87_reference::HardwareCosine(radians));
}

// The azimuth text a user types for k thousandths of a degree, trailing zeros left out:
// 90, -0.5, 12.345.
inline std::string AzimuthText(std::int32_t thousandths) {
  std::int32_t magnitude = thousandths < 0 ? -thousandths : thousandths;
  char text[24];
  std::snprintf(text, sizeof text, "%s%d.%03d", thousandths < 0 ? "-" : "",
                static_cast<int>(magnitude / 1000), static_cast<int>(magnitude % 1000));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The traverse step's degrees-to-radians factor, pi/180 in extended precision.
constexpr long double kRadiansPerDegree = 0.01745329251994329576923690768488612713L;

// The radian value the traverse step takes the sine and cosine of, for an azimuth typed as
// `text`: the number reader's value stored as a double, times pi/180 in extended precision,
// stored as a double again.
inline long double AzimuthRadians(const std::string& text) {
  double azimuth = extended::StoreDouble(console::ConvertToken(text).value);
  return static_cast<double>(azimuth * kRadiansPerDegree);  // rounded once, as the store does
}

}  // namespace trig_comparison
