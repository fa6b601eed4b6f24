#include "app/command_options.h"

#include <getopt.h>

#include <string_view>

namespace app {
namespace {

// The codes getopt_long returns for the long options.
enum : int {
  kHelpOption = 0x100,
  kVersionOption,
  kReportOption,
  kUnitOption,
  kFormatOption,
  kAdjustOption,
  kClosedOption
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"report", no_argument, nullptr, kReportOption},
    {"unit", required_argument, nullptr, kUnitOption},
    {"format", required_argument, nullptr, kFormatOption},
    {"adjust", no_argument, nullptr, kAdjustOption},
    {"closed", no_argument, nullptr, kClosedOption},
    {nullptr, 0, nullptr, 0},
};

// getopt_long takes an unambiguous beginning of a name too; here only the whole name counts,
// with its value after "=" where it takes one.
bool SpelledInFull(const char* word, const option& named) {
  std::string_view written(word);
  if (!written.starts_with("--")) return false;
  written.remove_prefix(2);
  return written.substr(0, written.find('=')) == named.name;
}

Options Problem(const char* problem, const char* word) {
  return Options{.request = Request::kUsageProblem, .problem = problem, .word = word};
}

// A line without any option of ours, read as before options existed: the first word, or the
// one after a leading "--", is the data file, and the rest is ignored.
Options AsBefore(platform::Arguments arguments) {
  int first = 1;
  if (arguments.count >= 1 && std::string_view(arguments.words[1]) == "--") first = 2;
  if (first > arguments.count) return Options{};
  return Options{.request = Request::kDataFile, .file_name = arguments.words[first]};
}

// What one scan of the line finds, in the order the words stand.
struct Scan {
  Options options;
  bool ours = false;                    // an option of ours stands on the line
  Request answer = Request::kDialogue;  // the first of --help and --version
  const char* problem = nullptr;        // the first problem, and its word
  const char* problem_word = nullptr;
  const char* file = nullptr;  // the first word that is no option
  const char* second_file = nullptr;

  void Note(const char* what, const char* word) {
    if (problem == nullptr) {
      problem = what;
      problem_word = word;
    }
  }
  void TakeFile(const char* word) {
    if (file == nullptr) {
      file = word;
    } else if (second_file == nullptr) {
      second_file = word;
    }
  }
};

// The value in `optarg`; an empty one is a problem of the option's word.
bool HasValue(const char* word, Scan& scan) {
  if (*optarg != '\0') return true;
  scan.Note(problems::kEmptyValue, word);
  return false;
}

// One option of ours, with its value in `optarg` where it takes one.
void TakeOption(int code, const char* word, Scan& scan) {
  Options& options = scan.options;
  scan.ours = true;
  bool shapes_report = true;
  switch (code) {
    case kHelpOption:
    case kVersionOption:
      if (scan.answer == Request::kDialogue) {
        scan.answer = code == kHelpOption ? Request::kUsage : Request::kVersion;
      }
      shapes_report = false;
      break;
    case kReportOption:
      break;
    case kUnitOption:
      if (HasValue(word, scan) && !geometry::UnitNamed(optarg, options.unit)) {
        scan.Note(problems::kUnknownUnit, optarg);
      }
      break;
    case kFormatOption:
      if (HasValue(word, scan) && !report::FormatNamed(optarg, options.format)) {
        scan.Note(problems::kUnknownFormat, optarg);
      }
      break;
    case kAdjustOption:
      options.adjust = true;
      break;
    case kClosedOption:
      options.closed = true;
      break;
  }
  if (shapes_report) options.report = true;
}

}  // namespace

Options ParseCommandOptions(platform::Arguments arguments) {
  if (arguments.count == 1 && !platform::kSystemHelpWord.empty() &&
      arguments.words[1] == platform::kSystemHelpWord) {
    return Options{.request = Request::kUsage};
  }
  Scan scan;
  // "+": stop at each word that is not an option, which the loop takes as a file and steps
  // over, so that every libc's getopt_long leaves the words in their order; ":": report a
  // missing value as ':' and write nothing. 0 restarts the scan.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int at = optind == 0 ? 1 : optind;  // where the word this call takes stands
    if (at > arguments.count) break;
    const char* word = arguments.words[at];
    int index = -1;
    int code = getopt_long(arguments.count + 1, arguments.words, "+:", kLongOptions, &index);
    if (code == -1) {
      if (optind == at + 1) {  // "--": every word after it is a file
        for (int i = optind; i <= arguments.count; ++i) scan.TakeFile(arguments.words[i]);
        break;
      }
      if (optind > arguments.count) break;
      scan.TakeFile(arguments.words[optind++]);
      continue;
    }
    if (code == '?' || (index >= 0 && !SpelledInFull(word, kLongOptions[index]))) {
      scan.Note(problems::kUnknownOption, word);
    } else if (code == ':') {
      scan.ours = true;
      scan.Note(problems::kMissingValue, word);
    } else {
      TakeOption(code, word, scan);
    }
  }
  if (!scan.ours) return AsBefore(arguments);
  if (scan.answer != Request::kDialogue) return Options{.request = scan.answer};
  if (scan.problem != nullptr) return Problem(scan.problem, scan.problem_word);
  if (scan.second_file != nullptr) return Problem(problems::kMoreThanOneFile, scan.second_file);
  if (scan.file != nullptr && std::string_view(scan.file) == "-") {
    return Problem(problems::kStandardInputAsFile, scan.file);
  }
  Options options = scan.options;
  if (scan.file != nullptr) {
    options.request = Request::kDataFile;
    options.file_name = scan.file;
  }
  return options;
}

}  // namespace app
