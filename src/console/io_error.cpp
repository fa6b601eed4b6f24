#include "console/io_error.h"

#include "console/runtime_stop.h"

namespace console {
namespace {

std::int32_t g_pending_code = 0;

}  // namespace

void RecordIoError(std::int32_t code) {
  g_pending_code = code;
}

std::int32_t TakeIoError() {
  std::int32_t code = g_pending_code;
  g_pending_code = 0;
  return code;
}

void CheckIo(StopSite site) {
  if (g_pending_code != 0) RunTimeStop(g_pending_code, site);
}

}  // namespace console
