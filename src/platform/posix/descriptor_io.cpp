/*
 * Wraps read and write in one retry rule: after EINTR the call is made again at once, and after
 * EAGAIN or EWOULDBLOCK poll waits for readiness before the retry.
 */
#include "platform/posix/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool MustWait(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

void WaitUntilReady(int fd, short events) {
  pollfd entry{fd, events, 0};
  // Waits with no timeout; a poll a signal interrupted is made again, and any other poll failure
  // returns to the caller's retry.
  while (poll(&entry, 1, -1) == -1 && errno == EINTR) {
  }
}

ssize_t ReadRetrying(int fd, void* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t count = read(fd, buffer, capacity);
    if (count >= 0 || (errno != EINTR && !MustWait(errno))) return count;
    if (errno != EINTR) WaitUntilReady(fd, POLLIN);
  }
}

int WriteAllRetrying(int fd, const void* bytes, std::size_t count) {
  const unsigned char* next = static_cast<const unsigned char*>(bytes);
  while (count > 0) {
    ssize_t written = write(fd, next, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (!MustWait(errno)) return errno;
      WaitUntilReady(fd, POLLOUT);
      continue;
    }
    // After a partial write, the pointer moves past the bytes taken and the loop writes the rest.
    next += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace platform
