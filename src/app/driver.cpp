#include "app/driver.h"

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

}  // namespace

[[noreturn]] void RunProgram(platform::Arguments arguments) {
  console::WriteLine(texts::kTitle, sites::kTitle);
  int status = console::kStatusSuccess;
  if (arguments.count > 0) {
    status = RunFileMode(arguments.first);
  } else {
    RunInteractiveMode();
  }
  console::WriteLine(texts::kExitPrompt, sites::kExitPrompt);
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
