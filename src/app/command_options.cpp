#include "app/command_options.h"

#include <getopt.h>

#include <string_view>

namespace app {
namespace {

// The codes getopt_long returns for the long options; each is a Request.
enum : int {
  kHelpOption = 0x100,
  kVersionOption,
  kReportOption,
  kUnitOption,
  kFormatOption,
  kAdjustOption
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"report", no_argument, nullptr, kReportOption},
    {"unit", required_argument, nullptr, kUnitOption},
    {"format", required_argument, nullptr, kFormatOption},
    {"adjust", no_argument, nullptr, kAdjustOption},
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

Options Dialogue(platform::Arguments arguments, int first, Options options = {}) {
  if (first <= arguments.count) {
    options.request = Request::kDataFile;
    options.file_name = arguments.words[first];
  }
  return options;
}

Options Problem(const char* problem, const char* word) {
  return Options{.request = Request::kUsageProblem, .problem = problem, .word = word};
}

}  // namespace

Options ParseCommandOptions(platform::Arguments arguments) {
  if (arguments.count == 1 && !platform::kSystemHelpWord.empty() &&
      arguments.words[1] == platform::kSystemHelpWord) {
    return Options{.request = Request::kUsage};
  }
  Options options;
  const char* unknown = nullptr;       // the first word that is no option of ours
  const char* needs_report = nullptr;  // the first option that shapes a report
  // "+": stop at the first word that is not an option, so the words after a file name are left
  // alone; ":": report a missing value as ':' and write nothing. 0 restarts the scan.
  optind = 0;
  opterr = 0;
  for (;;) {
    const char* word = arguments.words[optind == 0 ? 1 : optind];  // the word this call takes
    int index = -1;
    int code = getopt_long(arguments.count + 1, arguments.words, "+:", kLongOptions, &index);
    if (code == -1) break;
    if (code == '?' || (index >= 0 && !SpelledInFull(word, kLongOptions[index]))) {
      if (unknown == nullptr) unknown = word;
      continue;
    }
    if (code == ':') return Problem("missing value", word);
    switch (code) {
      case kHelpOption:
        options.request = Request::kUsage;
        break;
      case kVersionOption:
        options.request = Request::kVersion;
        break;
      case kReportOption:
        options.report = true;
        break;
      case kUnitOption:
        if (!geometry::UnitNamed(optarg, options.unit)) return Problem("unknown unit", optarg);
        if (needs_report == nullptr) needs_report = word;
        break;
      case kFormatOption:
        if (!report::FormatNamed(optarg, options.format)) return Problem("unknown format", optarg);
        if (needs_report == nullptr) needs_report = word;
        break;
      case kAdjustOption:
        options.adjust = true;
        if (needs_report == nullptr) needs_report = word;
        break;
    }
  }
  if (options.report && unknown != nullptr) return Problem("unknown option", unknown);
  // Not an option after all: the whole line is as before.
  if (unknown != nullptr) return Dialogue(arguments, 1);
  if (options.request != Request::kDialogue) return options;
  if (needs_report != nullptr && !options.report) return Problem("needs --report", needs_report);
  return Dialogue(arguments, optind, options);
}

}  // namespace app
