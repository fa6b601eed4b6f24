#include "app/command_options.h"

#include <getopt.h>

#include <string_view>

namespace app {
namespace {

// The codes getopt_long returns for the long options; each is a Request.
enum : int { kHelpOption = 0x100, kVersionOption };

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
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

Options Dialogue(platform::Arguments arguments, int first) {
  Options options;
  if (first <= arguments.count) {
    options.request = Request::kDataFile;
    options.file_name = arguments.words[first];
  }
  return options;
}

}  // namespace

Options ParseCommandOptions(platform::Arguments arguments) {
  if (arguments.count == 1 && !platform::kSystemHelpWord.empty() &&
      arguments.words[1] == platform::kSystemHelpWord) {
    return Options{.request = Request::kUsage};
  }
  Options options;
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
      return Dialogue(arguments, 1);  // not an option after all: the whole line is as before
    }
    if (code == ':') {
      return Options{.request = Request::kUsageProblem, .problem = "missing value", .word = word};
    }
    if (code == kHelpOption) options.request = Request::kUsage;
    if (code == kVersionOption) options.request = Request::kVersion;
  }
  if (options.request != Request::kDialogue) return options;
  return Dialogue(arguments, optind);
}

}  // namespace app
