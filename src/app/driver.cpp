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

}  // namespace

const polygon::Polygon* WorkingPolygon() {
  return Watched;
}

[[noreturn]] void RunProgram(platform::Arguments arguments) {
  // Each polygon of the run is captured into this one in turn; it lives until the process ends.
  polygon::Polygon polygon;
  Watched = &polygon;
  console::WriteLine("*** TEGRIX v.1.2 - Polygon Area Calculator", sites::kTitle);
  int status = console::kStatusSuccess;
  if (arguments.count > 0) {
    status = RunFileMode(arguments.first, polygon);
  } else {
    RunInteractiveMode(polygon);
  }
  console::WriteLine("    Press ENTER to exit...", sites::kExitPrompt);
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kExitWait);
  console::EndProgram(status);
}

}  // namespace app
