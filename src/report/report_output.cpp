/*
 * Appends a report's bytes to a ReportOutput, which holds either a caller's buffer or the one
 * static block for standard output. Text is the path every writer goes through: when the block is
 * full it is written to the console and filled again, and when a caller's buffer is full,
 * overflowed is set and the rest is dropped. Numbers are made by console::FormatReal and padded
 * with blanks, and FinishReport writes the last block.
 */
#include "report/report_output.h"

#include <cstring>

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "report/stop_sites.h"

namespace report {

using geometry::Figure;

namespace {

// A report is assembled here and leaves in few writes: the channel's 128-byte pieces would
// take a system call for every 128 bytes of it.
char StandardOutputBlock[kStandardOutputBlockSize];

// No arithmetic that can fault runs while a report is assembled (its figures are worked out
// before), so a run-time stop cannot find part of it here unwritten.
void WriteBlock(ReportOutput& out) {
  // Length is reset before the I/O check, so the next bytes start a new block at the buffer's
  // start.
  console::WriteBlock(std::string_view(out.buffer, static_cast<std::size_t>(out.length)));
  out.length = 0;
  console::CheckIo(sites::kReportLine);
}

}  // namespace

ReportOutput StandardOutputReport() {
  return ReportOutput{StandardOutputBlock, kStandardOutputBlockSize, 0, false, true};
}

ReportOutput BufferReport(char* buffer, std::int32_t capacity) {
  return ReportOutput{buffer, capacity, 0, false, false};
}

void Text(ReportOutput& out, std::string_view bytes) {
  while (!bytes.empty()) {
    // Fullness is checked before copying, so a block is written only when more bytes are waiting.
    // Empty input does nothing.
    if (out.length == out.capacity) {
      if (!out.to_standard_output) {
        out.overflowed = true;
        return;
      }
      WriteBlock(out);
    }
    std::size_t room = static_cast<std::size_t>(out.capacity - out.length);
    std::size_t piece = bytes.size() < room ? bytes.size() : room;
    std::memcpy(out.buffer + out.length, bytes.data(), piece);
    out.length += static_cast<std::int32_t>(piece);
    bytes.remove_prefix(piece);
  }
}

void Blanks(ReportOutput& out, std::int32_t count) {
  constexpr std::string_view kBlanks = "                                ";
  constexpr auto kMost = static_cast<std::int32_t>(kBlanks.size());
  // Writes at most 32 blanks per call: 70 becomes 32, 32 and 6, and a count of zero or less writes
  // nothing.
  for (; count > 0; count -= kMost) {
    Text(out, kBlanks.substr(0, static_cast<std::size_t>(count < kMost ? count : kMost)));
  }
}

void Real(ReportOutput& out, double value, std::int32_t width, std::int32_t decimals) {
  char text[console::kLongestRealText];
  std::int32_t length = console::FormatReal(value, width, decimals, text);
  // Text wider than `width` gets no blanks, because a negative count writes nothing.
  Blanks(out, width - length);
  Text(out, std::string_view(text, static_cast<std::size_t>(length)));
}

void Integer(ReportOutput& out, std::int32_t value, std::int32_t width) {
  // Every int32 value converts exactly to double, so 0 decimals gives the integer's digits.
  Real(out, value, width, 0);
}

void FigureOr(ReportOutput& out, Figure figure, std::int32_t width, std::int32_t decimals,
              std::string_view beyond) {
  if (!figure.overflow) {
    Real(out, figure.value, width, decimals);
    return;
  }
  Blanks(out, width - static_cast<std::int32_t>(beyond.size()));
  Text(out, beyond);
}

void EndLine(ReportOutput& out) {
  // Every layout ends its lines with CR LF.
  Text(out, "\r\n");
}

void Name(ReportOutput& out, std::string_view name) {
  // Bytes go through unchanged unless the report goes to standard output and the console shows
  // marks; in that case each control byte becomes one mark byte.
  if (!out.to_standard_output || !console::NamesShowControlBytesAsMarks()) {
    Text(out, name);
    return;
  }
  for (char byte : name) {
    bool control = console::IsControlByte(static_cast<unsigned char>(byte));
    Text(out,
         control ? std::string_view(&console::kShownForControl, 1) : std::string_view(&byte, 1));
  }
}

void FinishReport(ReportOutput& out) {
  if (out.to_standard_output) WriteBlock(out);
}

}  // namespace report
