/*
 * Holds the single pending I/O error code, which every failed read or write overwrites and CheckIo
 * turns into a run-time stop.
 */
#include "console/io_error.h"

#include "console/runtime_stop.h"

namespace console {
namespace {

// Zero means nothing is pending.
std::int32_t PendingIoError = 0;

}  // namespace

void RecordIoError(std::int32_t code) {
  PendingIoError = code;
}

std::int32_t TakeIoError() {
  std::int32_t code = PendingIoError;
  PendingIoError = 0;
  return code;
}

void ClearIoError() {
  PendingIoError = 0;
}

void CheckIo(StopSite site) {
  if (PendingIoError != 0) RunTimeStop(PendingIoError, site);
}

}  // namespace console
