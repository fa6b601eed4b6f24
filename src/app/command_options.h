// What the command line asks of the program.
#pragma once

#include "geometry/units.h"
#include "platform/platform.h"
#include "report/report.h"

namespace app {

enum class Request {
  kDialogue,      // no argument: the interactive dialogue
  kDataFile,      // read the polygon from `file_name`
  kUsage,         // --help: the usage text
  kVersion,       // --version: the program's name and version
  kUsageProblem,  // the command line cannot be used: `problem` names why, `word` the culprit
};

struct Options {
  Request request = Request::kDialogue;
  const char* file_name = nullptr;  // with kDataFile
  const char* problem = nullptr;    // with kUsageProblem
  const char* word = nullptr;       // with kUsageProblem
  // --report: the surveyor's report, alone for a file or after each polygon of the dialogue;
  // --unit, --format and --adjust shape it and need it.
  bool report = false;
  geometry::Unit unit = geometry::Unit::kNone;
  report::ReportFormat format = report::ReportFormat::kText;
  bool adjust = false;
};

// Options come first and are long ones, spelled out in full ("--help"); "--" ends them. The
// first word that is not an option is the data file, and the words after it are ignored. A
// word that only looks like an option ("-x", "--helpme.xy") is a file name, so that every
// file the program could read before it knew options still reads the same; a file really
// named "--help" is given as "./--help" or after "--". With --report, which no older command
// line had, an unknown option is a usage problem instead.
Options ParseCommandOptions(platform::Arguments arguments);

}  // namespace app
