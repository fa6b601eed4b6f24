// The pending I/O error code shared by every read and write, and the check that ends a
// statement.
#pragma once

#include <cstdint>

#include "console/stop_sites.h"

namespace console {

// Codes the text layer sets itself; the others are the system's error numbers.
inline constexpr std::int32_t kErrorNotOpenForReading = 104;
inline constexpr std::int32_t kErrorOutputNotOpen = 105;
inline constexpr std::int32_t kErrorOutputCannotOpen = 103;
inline constexpr std::int32_t kErrorBadNumber = 106;

// Stores `code` as the pending code, replacing any earlier one.
void RecordIoError(std::int32_t code);

// Returns the pending code and clears it.
std::int32_t TakeIoError();

// Drops the pending code: for a caller that has answered, from the outcome its reads returned,
// the failure that code stands for (a refused typed line, a data file given up).
void ClearIoError();

// Ends the program with a run-time stop when a code is pending; does nothing otherwise.
void CheckIo(StopSite site);

}  // namespace console
