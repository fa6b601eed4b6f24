#include "report/report.h"

#include <algorithm>
#include <iterator>

namespace report {

using geometry::Survey;

bool FormatNamed(std::string_view name, ReportFormat& format) {
  const auto* found = std::ranges::find(kFormatNames, name, &FormatName::name);
  if (found == std::end(kFormatNames)) return false;
  format = found->format;
  return true;
}

bool FormatOfCode(std::int32_t code, ReportFormat& format) {
  const auto* found =
      std::ranges::find(kFormatNames, static_cast<ReportFormat>(code), &FormatName::format);
  if (found == std::end(kFormatNames)) return false;
  format = found->format;
  return true;
}

void WriteReport(const Survey& survey, ReportFormat format, std::string_view source,
                 ReportOutput& out) {
  switch (format) {
    case ReportFormat::kText:
      WriteTextReport(survey, source, out);
      return;
    case ReportFormat::kCsv:
      WriteCsvReport(survey, out);
      return;
    case ReportFormat::kJson:
      WriteJsonReport(survey, out);
      return;
  }
}

}  // namespace report
