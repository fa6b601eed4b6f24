// Start and end of the process, and the run-time stop that ends it with a numbered report.
#pragma once

#include <cstdint>

#include "console/stop_sites.h"

namespace console {

// Stop numbers of the floating-point faults.
inline constexpr std::int32_t kStopDivisionByZero = 200;
inline constexpr std::int32_t kStopOverflow = 205;
inline constexpr std::int32_t kStopInvalidOperation = 207;

inline constexpr int kStopReportLength = 29;

// Fills the report "Runtime error NNN at XXXXXXXX": the number ends at the 17th character and
// longer numbers run leftwards over the text; the location takes characters 22 to 29.
void FormatStopReport(std::int32_t number, std::uint32_t location, char (&line)[kStopReportLength]);

// Writes the report after everything written so far, hands over the waiting output, closes
// the standard streams and ends the process with `number` as its exit status.
[[noreturn]] void RunTimeStop(std::int32_t number, StopSite site);

// Names the calculation now running, for the report of a floating-point fault in it.
void SetArithmeticSite(StopSite site);

// Prepares the process before the program's first statement: the floating-point environment
// and whatever the system needs. The standard streams open at their first use.
void StartProgram();

// Exit statuses of a normal end; a run-time stop ends with its own number instead.
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusDataFileFailed = 1;
inline constexpr int kStatusUnusableCommandLine = 2;

// The normal end: closes standard input, hands over and closes standard output, and ends the
// process with `status`.
[[noreturn]] void EndProgram(int status);

}  // namespace console
