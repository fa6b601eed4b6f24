#include "app/driver.h"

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

void ReportCapturedPolygon(const FrontEnd& frontEnd) {
  if (frontEnd.polygonCaptured) frontEnd.polygonCaptured();
  area::NormalisePolygon();
  area::ReportArea();
}

// Returns the exit status: a data file that could not be used is a failed run, so that a
// script can tell it from a good one.
int RunFileMode(const char* name, const FrontEnd& frontEnd) {
  if (polygon::ReadPolygonFile(name)) {
    ReportCapturedPolygon(frontEnd);
    return console::kStatusSuccess;
  }
  console::WriteLine("    Fix the problem and try again...", sites::kFileFailureLine);
  return console::kStatusDataFileFailed;
}

void RunInteractiveMode(const FrontEnd& frontEnd) {
  ShowHelp();
  do {
    if (polygon::EnterPolygon()) ReportCapturedPolygon(frontEnd);
  } while (AskAnotherPolygon());
  ShowClosingNotice(frontEnd.closingNotice);
}

}  // namespace

const FrontEnd kConsoleFrontEnd{kConsoleClosingNotice, true, nullptr, nullptr};

[[noreturn]] void RunProgram(platform::Arguments arguments, const FrontEnd& frontEnd) {
  console::WriteLine("*** TEGRIX v.1.2 - Polygon Area Calculator", sites::kTitle);
  int status = console::kStatusSuccess;
  if (arguments.count > 0) {
    status = RunFileMode(arguments.first, frontEnd);
  } else {
    RunInteractiveMode(frontEnd);
  }
  if (frontEnd.writesExitPrompt)
    console::WriteLine("    Press ENTER to exit...", sites::kExitPrompt);
  if (frontEnd.finalWait) frontEnd.finalWait();
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
