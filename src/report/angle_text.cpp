#include "report/angle_text.h"

#include "extended/extended.h"

namespace report {
namespace {

constexpr std::int64_t kTenthsPerSecond = 10;
constexpr std::int64_t kTenthsPerMinute = 60 * kTenthsPerSecond;
constexpr std::int64_t kTenthsPerDegree = 60 * kTenthsPerMinute;
constexpr std::int64_t kTenthsPerTurn = 360 * kTenthsPerDegree;

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // UTF-8

// The azimuth in tenths of a second of arc, 0 .. one turn less a tenth.
std::int64_t TenthsOfSecond(double azimuth) {
  std::int64_t tenths =
      extended::RoundToInteger(extended::Extended(azimuth) * static_cast<double>(kTenthsPerDegree));
  return tenths >= kTenthsPerTurn ? tenths - kTenthsPerTurn : tenths;
}

void Append(AngleText& text, std::string_view bytes) {
  for (char c : bytes) text.bytes[text.length++] = c;
}

// `digits` decimal digits, with leading zeros; 0 digits: as many as the value needs.
void AppendNumber(AngleText& text, std::int64_t value, int digits) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || count < digits);
  while (count > 0) text.bytes[text.length++] = reversed[--count];
}

void AppendAngle(AngleText& text, std::int64_t tenths) {
  AppendNumber(text, tenths / kTenthsPerDegree, 0);
  Append(text, kDegreeSign);
  AppendNumber(text, tenths / kTenthsPerMinute % 60, 2);
  Append(text, "'");
  AppendNumber(text, tenths / kTenthsPerSecond % 60, 2);
  Append(text, ".");
  AppendNumber(text, tenths % kTenthsPerSecond, 1);
  Append(text, "\"");
}

}  // namespace

AngleText DegreesMinutesSeconds(double azimuth) {
  AngleText text{};
  AppendAngle(text, TenthsOfSecond(azimuth));
  return text;
}

// North-east up to due east, south-east up to due south, south-west up to due west, then
// north-west.
AngleText QuadrantBearing(double azimuth) {
  constexpr std::int64_t kQuarter = 90 * kTenthsPerDegree;
  std::int64_t tenths = TenthsOfSecond(azimuth);
  const char* from = "N ";
  const char* towards = " E";
  std::int64_t angle = tenths;
  if (tenths > 3 * kQuarter) {
    towards = " W";
    angle = kTenthsPerTurn - tenths;
  } else if (tenths > 2 * kQuarter) {
    from = "S ";
    towards = " W";
    angle = tenths - 2 * kQuarter;
  } else if (tenths > kQuarter) {
    from = "S ";
    angle = 2 * kQuarter - tenths;
  }
  AngleText text{};
  Append(text, from);
  AppendAngle(text, angle);
  Append(text, towards);
  return text;
}

}  // namespace report
