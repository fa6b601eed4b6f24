// Fuzz target: the whole program on arbitrary bytes.
//
// The first byte chooses the run: the dialogue with the rest as standard input, or file mode
// with the rest as the contents of a data file whose name the byte also picks (".XY", ".DA",
// in either case, or a name of no known layout); in file mode standard input holds one
// empty line for the final ENTER.
//
// The program runs on the memory platform with the real start-up, so floating-point faults
// trap and become stops as they do in the program. Every way the program ends goes through
// the end hook, which jumps back here; a stop raised inside the SIGFPE handler jumps out of
// the handler the same way. Every run must end (libFuzzer's timeout catches a hang) with:
// - status 0 and the output ending in the exit prompt, or
// - in file mode only, status 1 and the output ending in the failure line and the exit
//   prompt, or
// - a stop the program can meet on this input (106 for a bad number, 200, 205 or 207 for a
//   floating-point fault) and the output ending in its report line with the same number.
#include <fenv.h>
#include <setjmp.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "app/texts.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/runtime_stop.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

namespace {

sigjmp_buf ProgramEnd;
int EndStatus = -1;

void CatchProcessEnd(int status) {
  EndStatus = status;
  siglongjmp(ProgramEnd, 1);
}

// Interactive runs and the file names of file mode, chosen by the first byte.
constexpr const char* kRuns[] = {nullptr,      nullptr,   nullptr,   "POLYGON.XY",
                                 "POLYGON.DA", "poly.xy", "poly.Da", "POLYGON.TXT"};
constexpr std::size_t kRunCount = sizeof kRuns / sizeof kRuns[0];

const std::string kTitle = std::string(app::texts::kTitle) + "\r\n";
const std::string kExitPrompt = std::string(app::texts::kExitPrompt) + "\r\n";
const std::string kFailedFileEnd = std::string(app::texts::kFixTheProblem) + "\r\n" + kExitPrompt;
constexpr std::string_view kReportStart = "Runtime error";
constexpr std::size_t kReportLength = 29;

void ResetProcess(std::string_view bytes, const char* file_name) {
  platform::memory::Reset();
  if (file_name == nullptr) {
    platform::memory::SetStandardInput(bytes);
  } else {
    platform::memory::AddFile(file_name, std::string(bytes));
    platform::memory::SetStandardInput("\r\n");
  }
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  console::StandardInput = console::InputSource::ForStandardInput();
  console::StandardOutput = console::OutputChannel{};
  console::TakeIoError();
  console::SetArithmeticSite(console::kUnknownSite);
}

// Runs the program to its end and returns the exit status. The floating-point environment
// is the fuzzer's again afterwards: traps off.
int RunToEnd(const char* file_name) {
  fenv_t fuzzer_environment;
  fegetenv(&fuzzer_environment);
  EndStatus = -1;
  if (sigsetjmp(ProgramEnd, 1) == 0) {
    console::StartProgram();
    app::Options options;
    if (file_name != nullptr)
      options = {.request = app::Request::kDataFile, .file_name = file_name};
    app::RunProgram(options);
  }
  fesetenv(&fuzzer_environment);
  return EndStatus;
}

bool IsUpperHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The report line at the end of the output: "Runtime error NNN at XXXXXXXX", the number's
// last digit in the 17th character, the location in characters 22 to 29.
void CheckStopReport(std::string_view output, int status) {
  std::string_view tail = output.substr(output.size() - kReportLength - 2);
  FUZZ_CHECK(tail.substr(kReportLength) == "\r\n", output);
  std::string_view line = tail.substr(0, kReportLength);
  FUZZ_CHECK(line.substr(0, kReportStart.size()) == kReportStart, output);
  FUZZ_CHECK(line.substr(17, 4) == " at ", output);
  for (char c : line.substr(21)) FUZZ_CHECK(IsUpperHex(c), output);
  int number = 0;
  int place = 1;
  for (int i = 16; i >= 0 && line[i] >= '0' && line[i] <= '9'; --i, place *= 10) {
    number += (line[i] - '0') * place;
  }
  FUZZ_CHECK(number == status, output);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::memory::SetEndHook(CatchProcessEnd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* file_name = kRuns[data[0] % kRunCount];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  ResetProcess(bytes, file_name);
  int status = RunToEnd(file_name);

  const std::string& output = platform::memory::Written();
  FUZZ_CHECK(output.substr(0, kTitle.size()) == kTitle, output);
  if (status == console::kStatusSuccess || status == console::kStatusDataFileFailed) {
    std::string_view expected_end =
        status == console::kStatusSuccess ? kExitPrompt : kFailedFileEnd;
    FUZZ_CHECK(output.size() >= expected_end.size() &&
                   output.substr(output.size() - expected_end.size()) == expected_end,
               output);
    // A good run never ends with the failure line; only a data file can fail.
    if (status == console::kStatusSuccess) {
      FUZZ_CHECK(output.find(kFailedFileEnd) == std::string_view::npos, output);
    } else {
      FUZZ_CHECK(file_name != nullptr, output);
    }
    return 0;
  }
  FUZZ_CHECK(status == console::kErrorBadNumber || status == console::kStopDivisionByZero ||
                 status == console::kStopOverflow || status == console::kStopInvalidOperation,
             output);
  FUZZ_CHECK(output.size() >= kTitle.size() + kReportLength + 2, output);
  CheckStopReport(output, status);
  return 0;
}
