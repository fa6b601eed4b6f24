// A figure of the report as text: fixed notation with its decimals, as the real writer makes
// it, where that is how the writer writes it; past that (2^120 and more), the fewest
// significant digits that read back to the same double, in JSON's exponent form
// (1.7976931348623157e+308). A figure that is zero at its decimals has no sign.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/real_writer.h"
#include "report/report_output.h"

namespace report {

struct FigureText {
  char bytes[console::kLongestRealText];
  std::int32_t length;
};

inline std::string_view View(const FigureText& text) {
  return std::string_view(text.bytes, static_cast<std::size_t>(text.length));
}

// `value` finite.
FigureText FormatFigure(double value, std::int32_t decimals);

// An azimuth in degrees as the report gives it: one that rounds to 360 at its decimals is
// due north, 0, as its degrees-minutes-seconds are.
double AzimuthShown(double azimuth, std::int32_t decimals);

// The figure alone, no field.
void WriteFigure(ReportOutput& out, double value, std::int32_t decimals);

// Right-aligned in a column `width` wide, with at least one blank before it however wide the
// text: columns never run into each other.
void TextColumn(ReportOutput& out, std::string_view text, std::int32_t width);
void FigureColumn(ReportOutput& out, double value, std::int32_t width, std::int32_t decimals);

}  // namespace report
