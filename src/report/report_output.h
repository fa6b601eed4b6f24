// Where a report goes: standard output, or a caller's buffer (the web page asks for a report as
// text). Numbers are written by the program's real writer either way, with no memory allocated.
#pragma once

#include <cstdint>
#include <string_view>

#include "geometry/survey.h"

namespace report {

// A report for standard output is assembled in a block of this size and written a block at a
// time: one write for any report of a polygon the program holds.
inline constexpr std::int32_t kStandardOutputBlockSize = 64 * 1024;

struct ReportOutput {
  char* buffer;
  std::int32_t capacity;
  std::int32_t length;
  bool overflowed;          // the buffer was too small; what did not fit is lost
  bool to_standard_output;  // a full buffer is written out and filled again
};

// The report goes to standard output after whatever the output channel holds; FinishReport
// writes its last block. One report at a time: they share the block.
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
// A name the user gave (a file's): for standard output at a terminal or a console its control
// bytes are shown as console::WriteName shows them; elsewhere, and in a caller's buffer, as
// they are.
void Name(ReportOutput& out, std::string_view name);

// Writes what a report for standard output still holds; a failed write of any block ends the
// program with the run-time stop at the report's line. Nothing to do for a caller's buffer.
void FinishReport(ReportOutput& out);

}  // namespace report
