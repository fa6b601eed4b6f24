// The surveyor's report of one polygon, in one of four layouts: text for a person, the edge
// table as CSV, everything as one JSON object, or the polygon drawn as SVG.
#pragma once

#include <cstdint>
#include <string_view>

#include "geometry/survey.h"
#include "report/report_output.h"

namespace report {

// The decimals of the figures in every layout: lengths, coordinates and areas; azimuths in
// degrees.
inline constexpr std::int32_t kLengthDecimals = 3;
inline constexpr std::int32_t kAzimuthDecimals = 6;

// The values are the codes the page's report export takes.
enum class ReportFormat { kText = 0, kCsv = 1, kJson = 2, kSvg = 3 };

// Every layout with its name, as --format and the page's scripts know it.
struct FormatName {
  ReportFormat format;
  std::string_view name;
};
inline constexpr FormatName kFormatNames[] = {
    {ReportFormat::kText, "text"},
    {ReportFormat::kCsv, "csv"},
    {ReportFormat::kJson, "json"},
    {ReportFormat::kSvg, "svg"},
};

// A name of kFormatNames; false for any other name.
bool FormatNamed(std::string_view name, ReportFormat& format);

// The layout of that code; false for a number no layout has.
bool FormatOfCode(std::int32_t code, ReportFormat& format);

// `source` names where the polygon came from in the text layout's header: a file name, or
// empty for a typed polygon.
void WriteReport(const geometry::Survey& survey, ReportFormat format, std::string_view source,
                 ReportOutput& out);

void WriteTextReport(const geometry::Survey& survey, std::string_view source, ReportOutput& out);
void WriteCsvReport(const geometry::Survey& survey, ReportOutput& out);
void WriteJsonReport(const geometry::Survey& survey, ReportOutput& out);
// The polygon drawn as the page draws it, north up with a scale bar and its crossings marked.
void WriteSvgReport(const geometry::Survey& survey, ReportOutput& out);

}  // namespace report
