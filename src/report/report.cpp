#include "report/report.h"

namespace report {

using geometry::Survey;

bool FormatNamed(std::string_view name, ReportFormat& format) {
  if (name == "text") {
    format = ReportFormat::kText;
  } else if (name == "csv") {
    format = ReportFormat::kCsv;
  } else if (name == "json") {
    format = ReportFormat::kJson;
  } else {
    return false;
  }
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
