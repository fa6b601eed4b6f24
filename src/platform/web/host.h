// The calls the web platform makes into the JavaScript host that runs the program: Node on a
// command line, or the page in a browser. Handles are small numbers the host hands out;
// failures come back as the negated error number the program reports.
#pragma once

#include <cstdint>

extern "C" {

// The handle of standard input (0), output (1) or error (2), or -1 when the host has none.
// Node's is the process's own standard error; the page drops what is written there (its
// write answers with an error, which the program ignores), since nothing the page runs
// writes there.
std::int32_t tegrix_host_standard(std::int32_t which);

// The platform::HandleKind of a handle, as its number.
std::int32_t tegrix_host_kind(std::int32_t handle);

// Reads at once what can be had without waiting: a count (0 at the end of the data), a
// negated error number, or kHostMustWait when only a wait would bring bytes.
std::int32_t tegrix_host_read_now(std::int32_t handle, unsigned char* buffer,
                                  std::int32_t capacity);

// Suspends the program until bytes, the end or a failure come; the same results otherwise.
std::int32_t tegrix_host_read_later(std::int32_t handle, unsigned char* buffer,
                                    std::int32_t capacity);

// Writes all `count` bytes: 0, or a negated error number.
std::int32_t tegrix_host_write(std::int32_t handle, const unsigned char* bytes, std::int32_t count);

// Opens a file for reading by its NUL-terminated name: a handle, or a negated error number.
std::int32_t tegrix_host_open(const char* name);
void tegrix_host_close(std::int32_t handle);

// The program's arguments as the host received them, its own name not counted: how many, and
// the length of one or its bytes copied into `buffer` (which holds `length` bytes).
std::int32_t tegrix_host_argument_count();
std::int32_t tegrix_host_argument_length(std::int32_t index);
void tegrix_host_argument(std::int32_t index, char* buffer);

// Ends the run with `status`. The host never resumes the program afterwards.
void tegrix_host_end(std::int32_t status);
}

namespace platform::web {

inline constexpr std::int32_t kHostMustWait = -0x10000;

}  // namespace platform::web
