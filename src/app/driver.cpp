#include "app/driver.h"

#include "app/command_options.h"
#include "app/question.h"
#include "app/screens.h"
#include "app/stop_sites.h"
#include "app/texts.h"
#include "area/area_report.h"
#include "capture/dialogue.h"
#include "capture/file_reader.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "geometry/survey.h"
#include "report/report.h"

namespace app {
namespace {

using geometry::Polygon;

RunState Run;

void WriteSurvey(const Polygon& polygon, const Options& options, std::string_view source) {
  geometry::Survey figures;
  geometry::SurveyPolygon(
      polygon, {.unit = options.unit, .adjust = options.adjust, .closed = options.closed}, figures);
  report::ReportOutput out = report::StandardOutputReport();
  report::WriteReport(figures, options.format, source, out);
  report::FinishReport(out);
}

void ReportCapturedPolygon(const Polygon& polygon, const Options& options,
                           std::string_view source) {
  area::ReportArea(polygon);
  ++Run.polygons_reported;
  if (options.report) WriteSurvey(polygon, options, source);
}

[[noreturn]] void EndWithUsageProblem(const char* problem, const char* word) {
  ShowUsageProblem(problem, word);
  console::EndProgram(console::kStatusUnusableCommandLine);
}

// --report with a file: the report alone, or a line on standard error that says why there is
// none; no title and no wait. Standard output holds a report or nothing.
[[noreturn]] void RunReportOnFile(const Options& options, Polygon& polygon) {
  console::SendToStandardError();
  if (!capture::ReadPolygonFileQuietly(options.file_name, polygon)) {
    console::EndProgram(console::kStatusDataFileFailed);
  }
  console::SendToStandardOutput();
  if (options.adjust && !polygon.IsTraverse()) {
    EndWithUsageProblem(problems::kNothingToAdjust, options.file_name);
  }
  WriteSurvey(polygon, options, options.file_name);
  console::EndProgram(console::kStatusSuccess);
}

// Returns the exit status: a data file that could not be used is a failed run, so that a
// script can tell it from a good one.
int RunFileMode(const Options& options, Polygon& polygon) {
  if (capture::ReadPolygonFile(options.file_name, polygon)) {
    ReportCapturedPolygon(polygon, options, options.file_name);
    return console::kStatusSuccess;
  }
  console::WriteLine(texts::kFixTheProblem, sites::kFileFailureLine);
  return console::kStatusDataFileFailed;
}

void RunInteractiveMode(const Options& options, Polygon& polygon, const FrontEnd& frontEnd) {
  ShowHelp();
  do {
    Run.stage = Stage::kEnteringPolygon;
    if (capture::EnterPolygon(polygon)) ReportCapturedPolygon(polygon, options, "");
    Run.stage = Stage::kAskingAnother;
  } while (AskAnotherPolygon());
  ShowClosingNotice(frontEnd.closingNotice);
}

// A question about the program itself is answered alone: no title, no dialogue, no wait.
[[noreturn]] void AnswerAboutTheProgram(const Options& options) {
  if (options.request == Request::kUsageProblem) {
    EndWithUsageProblem(options.problem, options.word);
  }
  if (options.request == Request::kUsage) ShowUsage();
  if (options.request == Request::kVersion) ShowVersion();
  console::EndProgram(console::kStatusSuccess);
}

}  // namespace

const FrontEnd kConsoleFrontEnd{kConsoleClosingNotice, true};

const RunState& CurrentRun() {
  return Run;
}

[[noreturn]] void RunProgram(const Options& options, const FrontEnd& frontEnd) {
  if (options.request != Request::kDialogue && options.request != Request::kDataFile) {
    AnswerAboutTheProgram(options);
  }
  // Each polygon of the run is captured into this one in turn; it lives until the process ends.
  Polygon polygon;
  Run = RunState{.polygon = &polygon};
  if (options.report && options.request == Request::kDataFile) RunReportOnFile(options, polygon);
  console::WriteLine(texts::kTitle, sites::kTitle);
  int status = console::kStatusSuccess;
  if (options.request == Request::kDataFile) {
    status = RunFileMode(options, polygon);
  } else {
    RunInteractiveMode(options, polygon, frontEnd);
  }
  if (frontEnd.writesExitPrompt) console::WriteLine(texts::kExitPrompt, sites::kExitPrompt);
  Run.stage = Stage::kFinalWait;
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
