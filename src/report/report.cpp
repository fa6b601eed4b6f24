/*
 * Finds a layout by its name or by its numeric code with a linear search of kFormatNames, and
 * passes a survey to the writer of the chosen layout. Both lookups return false and leave `format`
 * as it was when nothing matches, so a caller can keep a default.
 */
#include "report/report.h"

#include <algorithm>
#include <iterator>

namespace report {

using geometry::Survey;

bool FormatNamed(std::string_view name, ReportFormat& format) {
  const auto* found = std::find_if(std::begin(kFormatNames), std::end(kFormatNames),
                                   [name](const FormatName& entry) { return entry.name == name; });
  if (found == std::end(kFormatNames)) return false;
  format = found->format;
  return true;
}

// Compares against the enumerator's underlying value, so code 2 finds kJson, while -1 or 4 match
// no entry.
bool FormatOfCode(std::int32_t code, ReportFormat& format) {
  const auto* found = std::find_if(std::begin(kFormatNames), std::end(kFormatNames),
                                   [code](const FormatName& entry) {
                                     return static_cast<std::int32_t>(entry.format) == code;
                                   });
  if (found == std::end(kFormatNames)) return false;
  format = found->format;
  return true;
}

void WriteReport(const Survey& survey, ReportFormat format, std::string_view source,
                 ReportOutput& out) {
  // Only the text layout uses `source`. Every case returns, and a value outside the four
  // enumerators writes nothing.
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
    case ReportFormat::kSvg:
      WriteSvgReport(survey, out);
      return;
  }
}

}  // namespace report
