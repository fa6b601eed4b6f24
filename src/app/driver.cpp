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

void ReportCapturedPolygon() {
  area::NormalisePolygon();
  area::ReportArea();
}

// Returns the exit status: a data file that could not be used is a failed run, so that a
// script can tell it from a good one.
int RunFileMode(const char* name) {
  if (polygon::ReadPolygonFile(name)) {
    ReportCapturedPolygon();
    return console::kStatusSuccess;
  }
  console::WriteLine("    Fix the problem and try again...", sites::kFileFailureLine);
  return console::kStatusDataFileFailed;
}

void RunInteractiveMode() {
  ShowHelp();
  do {
    if (polygon::EnterPolygon()) ReportCapturedPolygon();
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

[[noreturn]] void RunProgram(const Options& options) {
  if (options.request != Request::kDialogue && options.request != Request::kDataFile) {
    AnswerAboutTheProgram(options);
  }
  console::WriteLine("*** TEGRIX v.1.2 - Polygon Area Calculator", sites::kTitle);
  int status = console::kStatusSuccess;
  if (options.request == Request::kDataFile) {
    status = RunFileMode(options.file_name);
  } else {
    RunInteractiveMode();
  }
  console::WriteLine("    Press ENTER to exit...", sites::kExitPrompt);
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
