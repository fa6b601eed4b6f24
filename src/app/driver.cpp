#include "app/driver.h"

#include "app/command_options.h"
#include "app/question.h"
#include "app/screens.h"
#include "app/stop_sites.h"
#include "app/texts.h"
#include "area/area_report.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "polygon/dialogue.h"
#include "polygon/file_reader.h"
#include "survey/report.h"
#include "survey/survey.h"

namespace app {
namespace {

const polygon::Polygon* Watched = nullptr;

// The surveyor's report of a polygon as it was entered, before any translation.
void WriteSurvey(const polygon::Polygon& entered, const Options& options, std::string_view source) {
  survey::Survey figures;
  survey::SurveyPolygon(entered, {.unit = options.unit, .adjust = options.adjust}, figures);
  survey::ReportOutput out = survey::StandardOutputReport();
  survey::WriteReport(figures, options.format, source, out);
}

void ReportCapturedPolygon(polygon::Polygon& polygon, const Options& options,
                           std::string_view source, const FrontEnd& frontEnd) {
  polygon::Polygon entered = polygon;
  if (frontEnd.polygonCaptured) frontEnd.polygonCaptured(entered);
  area::NormalisePolygon(polygon);
  area::ReportArea(polygon);
  if (options.report) WriteSurvey(entered, options, source);
}

// --report with a file: the report alone, or the file's refusal; no title and no wait.
[[noreturn]] void RunReportOnFile(const Options& options, polygon::Polygon& polygon) {
  if (!polygon::CapturePolygonFile(options.file_name, polygon)) {
    console::EndProgram(console::kStatusDataFileFailed);
  }
  WriteSurvey(polygon, options, options.file_name);
  console::EndProgram(console::kStatusSuccess);
}

// Returns the exit status: a data file that could not be used is a failed run, so that a
// script can tell it from a good one.
int RunFileMode(const Options& options, polygon::Polygon& polygon, const FrontEnd& frontEnd) {
  if (polygon::ReadPolygonFile(options.file_name, polygon)) {
    ReportCapturedPolygon(polygon, options, options.file_name, frontEnd);
    return console::kStatusSuccess;
  }
  console::WriteLine(texts::kFixTheProblem, sites::kFileFailureLine);
  return console::kStatusDataFileFailed;
}

void RunInteractiveMode(const Options& options, polygon::Polygon& polygon,
                        const FrontEnd& frontEnd) {
  ShowHelp();
  do {
    if (polygon::EnterPolygon(polygon)) ReportCapturedPolygon(polygon, options, "", frontEnd);
  } while (AskAnotherPolygon());
  ShowClosingNotice(frontEnd.closingNotice);
}

// A question about the program itself is answered alone: no title, no dialogue, no wait.
[[noreturn]] void AnswerAboutTheProgram(const Options& options) {
  int status = console::kStatusSuccess;
  if (options.request == Request::kUsage) ShowUsage();
  if (options.request == Request::kVersion) ShowVersion();
  if (options.request == Request::kUsageProblem) {
    ShowUsageProblem(options.problem, options.word);
    status = console::kStatusUnusableCommandLine;
  }
  console::EndProgram(status);
}

}  // namespace

const FrontEnd kConsoleFrontEnd{kConsoleClosingNotice, true, nullptr, nullptr};

const polygon::Polygon* WorkingPolygon() {
  return Watched;
}

[[noreturn]] void RunProgram(const Options& options, const FrontEnd& frontEnd) {
  if (options.request != Request::kDialogue && options.request != Request::kDataFile) {
    AnswerAboutTheProgram(options);
  }
  // Each polygon of the run is captured into this one in turn; it lives until the process ends.
  polygon::Polygon polygon;
  Watched = &polygon;
  if (options.report && options.request == Request::kDataFile) RunReportOnFile(options, polygon);
  console::WriteLine(texts::kTitle, sites::kTitle);
  int status = console::kStatusSuccess;
  if (options.request == Request::kDataFile) {
    status = RunFileMode(options, polygon, frontEnd);
  } else {
    RunInteractiveMode(options, polygon, frontEnd);
  }
  if (frontEnd.writesExitPrompt) console::WriteLine(texts::kExitPrompt, sites::kExitPrompt);
  if (frontEnd.finalWait) frontEnd.finalWait();
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
