#include "report/report_output.h"

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "report/stop_sites.h"

namespace report {

using geometry::Figure;

ReportOutput StandardOutputReport() {
  return ReportOutput{nullptr, 0, 0, false};
}

ReportOutput BufferReport(char* buffer, std::int32_t capacity) {
  return ReportOutput{buffer, capacity, 0, false};
}

void Text(ReportOutput& out, std::string_view bytes) {
  if (out.buffer == nullptr) {
    console::WriteText(bytes);
    return;
  }
  for (char c : bytes) {
    if (out.length == out.capacity) {
      out.overflowed = true;
      return;
    }
    out.buffer[out.length++] = c;
  }
}

void Blanks(ReportOutput& out, std::int32_t count) {
  if (out.buffer == nullptr) {
    console::WriteBlanks(count);
    return;
  }
  for (; count > 0; --count) Text(out, " ");
}

void Real(ReportOutput& out, double value, std::int32_t width, std::int32_t decimals) {
  char text[console::kLongestRealText];
  std::int32_t length = console::FormatReal(value, width, decimals, text);
  Blanks(out, width - length);
  Text(out, std::string_view(text, static_cast<std::size_t>(length)));
}

void Integer(ReportOutput& out, std::int32_t value, std::int32_t width) {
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
  if (out.buffer == nullptr) {
    console::EndLine();
    console::CheckIo(sites::kReportLine);
    return;
  }
  Text(out, "\r\n");
}

}  // namespace report
