#include "app/driver.h"

#include "app/command_options.h"
#include "app/question.h"
#include "app/screens.h"
#include "app/stop_sites.h"
#include "area/area_report.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "polygon/dialogue.h"
#include "polygon/file_reader.h"

namespace app {
namespace {

const polygon::Polygon* Watched = nullptr;

void ReportCapturedPolygon(polygon::Polygon& polygon) {
  area::NormalisePolygon(polygon);
  area::ReportArea(polygon);
}

// Returns the exit status: a data file that could not be used is a failed run, so that a
// script can tell it from a good one.
int RunFileMode(const char* name, polygon::Polygon& polygon) {
  if (polygon::ReadPolygonFile(name, polygon)) {
    ReportCapturedPolygon(polygon);
    return console::kStatusSuccess;
  }
  console::WriteLine("    Fix the problem and try again...", sites::kFileFailureLine);
  return console::kStatusDataFileFailed;
}

void RunInteractiveMode(polygon::Polygon& polygon) {
  ShowHelp();
  do {
    if (polygon::EnterPolygon(polygon)) ReportCapturedPolygon(polygon);
  } while (AskAnotherPolygon());
  ShowClosingNotice();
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

const polygon::Polygon* WorkingPolygon() {
  return Watched;
}

[[noreturn]] void RunProgram(const Options& options) {
  if (options.request != Request::kDialogue && options.request != Request::kDataFile) {
    AnswerAboutTheProgram(options);
  }
  // Each polygon of the run is captured into this one in turn; it lives until the process ends.
  polygon::Polygon polygon;
  Watched = &polygon;
  console::WriteLine("*** TEGRIX v.1.2 - Polygon Area Calculator", sites::kTitle);
  int status = console::kStatusSuccess;
  if (options.request == Request::kDataFile) {
    status = RunFileMode(options.file_name, polygon);
  } else {
    RunInteractiveMode(polygon);
  }
  console::WriteLine("    Press ENTER to exit...", sites::kExitPrompt);
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
