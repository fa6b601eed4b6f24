// POSIX errno values translated into the error numbers the program reports.
#pragma once

#include <cstdint>

namespace platform {

std::int32_t ErrorNumberFromErrno(int errno_value);

}  // namespace platform
