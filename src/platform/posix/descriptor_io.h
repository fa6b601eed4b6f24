// Reading and writing a descriptor with the retry rules every loop of this platform shares: a
// call a signal interrupted (EINTR) is made again, and a descriptor that answers EAGAIN (a
// parent left it non-blocking; nothing is wrong with it) is waited on with poll. The line
// editor's key loop keeps a read of its own: there a signal sends it back to redraw the line.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT).
void WaitUntilReady(int fd, short events);

// read(2) with the retry rules: a count, 0 at the end, or -1 with errno set by the failure.
ssize_t ReadRetrying(int fd, void* buffer, std::size_t capacity);

// Writes every byte with the retry rules: 0, or the errno of the failure that stopped it.
int WriteAllRetrying(int fd, const void* bytes, std::size_t count);

}  // namespace platform
