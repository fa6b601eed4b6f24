// Where a report goes: standard output, one checked statement per line, or a caller's buffer
// (the web page asks for a report as text). Numbers are written by the program's real writer
// either way, with no memory allocated.
#pragma once

#include <cstdint>
#include <string_view>

#include "geometry/survey.h"

namespace report {

struct ReportOutput {
  char* buffer;  // nullptr: standard output
  std::int32_t capacity;
  std::int32_t length;
  bool overflowed;  // the buffer was too small; what did not fit is lost
};

ReportOutput StandardOutputReport();
ReportOutput BufferReport(char* buffer, std::int32_t capacity);

void Text(ReportOutput& out, std::string_view bytes);
void Blanks(ReportOutput& out, std::int32_t count);
// Fixed notation right-aligned in `width` (0: no field), as the real writer makes it.
void Real(ReportOutput& out, double value, std::int32_t width, std::int32_t decimals);
void Integer(ReportOutput& out, std::int32_t value, std::int32_t width);
// A figure, or `beyond` in its place when it lies beyond the double range.
void FigureOr(ReportOutput& out, geometry::Figure figure, std::int32_t width, std::int32_t decimals,
              std::string_view beyond);
void EndLine(ReportOutput& out);

}  // namespace report
