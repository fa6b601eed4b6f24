// The write stream with glibc's own call for it, fopencookie; glibc and its Linux kin only.
#include "platform/posix/write_stream.h"

namespace platform {

std::FILE* OpenWriteStream(StreamWrite write) {
  return fopencookie(nullptr, "w", {nullptr, write, nullptr, nullptr});
}

}  // namespace platform
