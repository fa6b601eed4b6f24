/*
 * Searches the kErrnoNumbers table, where the first matching entry wins; an errno the table lacks
 * gives kErrorGeneralFailure.
 */
#include "platform/posix/error_numbers.h"

#include "platform/errno_numbers.h"
#include "platform/platform.h"

namespace platform {

std::int32_t ErrorNumberFromErrno(int errno_value) {
  for (const ErrnoNumber& entry : kErrnoNumbers) {
    if (entry.errno_value == errno_value) return entry.number;
  }
  return kErrorGeneralFailure;
}

}  // namespace platform
