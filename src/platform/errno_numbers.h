// The error number the program reports for each errno it names, by the errno's name: the
// POSIX platform translates its errno values with this table, and the Node host the codes
// Node gives its errors (the same names), through the web build's generated constants. Any
// other errno is kErrorGeneralFailure.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/platform.h"

namespace platform {

struct ErrnoNumber {
  int errno_value;
  std::string_view name;
  std::int32_t number;
};

// Each errno is written once: the entry takes its value and its name from the same word.
#define TEGRIX_ERRNO_NUMBER(errno_name, number) \
  ErrnoNumber {                                 \
    errno_name, #errno_name, number             \
  }
inline constexpr ErrnoNumber kErrnoNumbers[] = {
    TEGRIX_ERRNO_NUMBER(ENOENT, kErrorFileNotFound),
    TEGRIX_ERRNO_NUMBER(ENOTDIR, kErrorPathNotFound),
    TEGRIX_ERRNO_NUMBER(EMFILE, kErrorTooManyOpenFiles),
    TEGRIX_ERRNO_NUMBER(ENFILE, kErrorTooManyOpenFiles),
    TEGRIX_ERRNO_NUMBER(EACCES, kErrorAccessDenied),
    TEGRIX_ERRNO_NUMBER(EPERM, kErrorAccessDenied),
    TEGRIX_ERRNO_NUMBER(EISDIR, kErrorAccessDenied),
    TEGRIX_ERRNO_NUMBER(EBADF, kErrorInvalidHandle),
    TEGRIX_ERRNO_NUMBER(ENOMEM, kErrorNotEnoughMemory),
    TEGRIX_ERRNO_NUMBER(EROFS, kErrorWriteProtect),
    TEGRIX_ERRNO_NUMBER(EBUSY, kErrorSharingViolation),
    TEGRIX_ERRNO_NUMBER(ETXTBSY, kErrorSharingViolation),
    TEGRIX_ERRNO_NUMBER(EINVAL, kErrorInvalidParameter),
    TEGRIX_ERRNO_NUMBER(ENOSPC, kErrorDiskFull),
    TEGRIX_ERRNO_NUMBER(EDQUOT, kErrorDiskFull),
    TEGRIX_ERRNO_NUMBER(EFBIG, kErrorDiskFull),
    TEGRIX_ERRNO_NUMBER(EILSEQ, kErrorInvalidName),
    TEGRIX_ERRNO_NUMBER(ELOOP, kErrorInvalidName),
    TEGRIX_ERRNO_NUMBER(ENAMETOOLONG, kErrorFileNameTooLong),
    TEGRIX_ERRNO_NUMBER(EPIPE, kErrorNoData),
    TEGRIX_ERRNO_NUMBER(EIO, kErrorIoDevice),
};
#undef TEGRIX_ERRNO_NUMBER

// One entry per errno value, so that the table reads as a translation.
constexpr bool EachErrnoOnce() {
  for (std::size_t i = 0; i < std::size(kErrnoNumbers); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (kErrnoNumbers[i].errno_value == kErrnoNumbers[j].errno_value) return false;
    }
  }
  return true;
}
static_assert(EachErrnoOnce(), "an errno appears twice in kErrnoNumbers");

}  // namespace platform
