// Runs the built tegrix as a user would: given arguments, standard input and data files in a
// fresh working directory, and collects everything it writes and how it ended.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace transcript {

enum class InputKind { kPipe, kClosed, kPath };
enum class OutputKind { kPipe, kClosed, kPath };

struct Session {
  std::vector<std::string> arguments;
  std::string input;  // the bytes of a piped standard input
  InputKind input_kind = InputKind::kPipe;
  std::string input_path;  // with kPath
  OutputKind output_kind = OutputKind::kPipe;
  std::string output_path;  // with kPath
  // Files written into the working directory before the run: name and bytes.
  std::vector<std::pair<std::string, std::string>> files;
  int timeout_seconds = 30;
  // With a piped output: the reader closes its end once this many bytes have arrived and keeps
  // only those, as "| head -c N" does.
  std::size_t close_output_after = std::string::npos;
  // Started as root, the program runs as the user nobody, so that file permissions apply.
  bool as_nobody = false;
  // The program's standard input and output start non-blocking, as a parent may leave them.
  bool non_blocking_streams = false;
  // The runner writes no input before this many milliseconds from the start, and reads no
  // output before `output_held_ms`: the program meets an empty input or a full output.
  int input_held_ms = 0;
  int output_held_ms = 0;
};

struct Result {
  std::string output;  // standard output, byte for byte (empty unless piped)
  std::string errors;  // standard error
  int status = -1;     // exit status; -1 when the process did not exit normally
  int signal = 0;      // the signal that ended it, if any
  bool timed_out = false;
};

// The program under test: $TEGRIX_PROGRAM, else the one this test binary was built with.
// $TEGRIX_RUNNER, when set, is a command placed in front of it (for example an emulator); a
// run in which the runner never started the program (no byte on a piped standard output,
// where the program writes its title first, and no line of the program's on standard error) is
// said on standard error and made again once.
Result Execute(const Session& run);

// The words that start the program with these arguments, $TEGRIX_RUNNER first.
std::vector<std::string> CommandLine(const std::vector<std::string>& arguments);

// In a child just forked: execs `words` with every signal at its default and an empty signal
// mask, as a shell starts a foreground job, whatever the test runner inherited; only the
// signals in `ignored` start ignored, for a case about an inherited disposition. Exits with 127
// when the exec fails.
[[noreturn]] void StartAsForegroundJob(std::vector<std::string> words,
                                       const std::vector<int>& ignored = {});

// Joins lines, each followed by CR LF.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace transcript
