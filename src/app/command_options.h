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
  const char* problem = nullptr;    // with kUsageProblem: one of the texts below
  const char* word = nullptr;       // with kUsageProblem
  // --report: the surveyor's report, alone for a file or after each polygon of the dialogue.
  // The options that shape it (--unit, --format, --adjust, --closed) imply it.
  bool report = false;
  geometry::Unit unit = geometry::Unit::kNone;
  report::ReportFormat format = report::ReportFormat::kText;
  bool adjust = false;
  bool closed = false;  // a traverse's legs include the closing leg back to the start
};

// What a usage problem says is wrong; the word it names follows it on the line.
namespace problems {
inline constexpr char kUnknownOption[] = "unknown option";
inline constexpr char kMissingValue[] = "missing value";
inline constexpr char kEmptyValue[] = "empty value";
inline constexpr char kUnknownUnit[] = "unknown unit";
inline constexpr char kUnknownFormat[] = "unknown format";
inline constexpr char kMoreThanOneFile[] = "more than one file";
inline constexpr char kStandardInputAsFile[] = "standard input cannot be a data file";
// Found only once the file is read: a coordinate file has no legs.
inline constexpr char kNothingToAdjust[] = "--adjust needs a traverse (.DA) file";
}  // namespace problems

// Options are long ones, spelled out in full ("--help"), before or after the file name; "--"
// ends them. A line with an option of ours follows the usual conventions: --help and
// --version are answered wherever they stand, and an unknown option, a missing, empty or
// unknown value, or more than one file is a usage problem.
//
// A line with none of our options reads as it did before the program knew options: its first
// word is the data file, the words after it are ignored, and a word that only looks like an
// option ("-x", "--helpme.xy") is a file name, so that every file the program could read then
// still reads the same. A file really named "--help" is given as "./--help" or after "--".
Options ParseCommandOptions(platform::Arguments arguments);

}  // namespace app
