/*
 * Turns floating-point faults and explicit stops into a numbered report line and the end of the
 * process. StartProgram installs StopOnFault as the fault handler. That handler maps each fault to
 * its stop number and to the site last given to SetArithmeticSite. RunTimeStop formats the report,
 * appends it behind the waiting output, and ends through EndProcess, which closes both standard
 * streams first.
 */
#include "console/runtime_stop.h"

#include "console/input_source.h"
#include "console/output_channel.h"
#include "extended/fault.h"
#include "platform/platform.h"

namespace console {
namespace {

// Holds kUnknownSite until SetArithmeticSite names a calculation. Nothing here resets it, so a
// fault reports the site that was set last.
StopSite CurrentArithmeticSite = kUnknownSite;

constexpr char kReportTemplate[] = "Runtime error     at 00000000";
static_assert(sizeof kReportTemplate - 1 == kStopReportLength);

constexpr int kNumberLastIndex = 16;     // the 17th character
constexpr int kLocationFirstIndex = 21;  // the 22nd character

void StopOnFault(extended::Fault fault) {
  switch (fault) {
    case extended::Fault::kDivisionByZero:
      RunTimeStop(kStopDivisionByZero, CurrentArithmeticSite);
    case extended::Fault::kOverflow:
      RunTimeStop(kStopOverflow, CurrentArithmeticSite);
    case extended::Fault::kInvalidOperation:
      break;
  }
  RunTimeStop(kStopInvalidOperation, CurrentArithmeticSite);
}

[[noreturn]] void EndProcess(int status) {
  CloseSource(StandardInput);
  CloseStandardOutput();
  platform::EndProcess(status);
}

}  // namespace

void FormatStopReport(std::int32_t number, std::uint32_t location,
                      char (&line)[kStopReportLength]) {
  for (int i = 0; i < kStopReportLength; ++i) line[i] = kReportTemplate[i];
  // For 205 the digits land at indexes 16, 15 and 14, over the template's blanks, giving "Runtime
  // error 205 at …".
  std::uint32_t rest = static_cast<std::uint32_t>(number);
  int at = kNumberLastIndex;
  do {
    line[at--] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (int i = 7; i >= 0; --i) {
    line[kLocationFirstIndex + i] = kHexDigits[location & 0xF];
    location >>= 4;
  }
}

[[noreturn]] void RunTimeStop(std::int32_t number, StopSite site) {
  char line[kStopReportLength];
  FormatStopReport(number, CodeLocation(site), line);
  AppendForStop(line, kStopReportLength);
  EndProcess(number);
}

void SetArithmeticSite(StopSite site) {
  CurrentArithmeticSite = site;
}

void StartProgram() {
  platform::PrepareProcess();
  platform::DeliverArithmeticFaults();
  extended::SetUpArithmetic(StopOnFault);
}

[[noreturn]] void EndProgram(int status) {
  EndProcess(status);
}

}  // namespace console
