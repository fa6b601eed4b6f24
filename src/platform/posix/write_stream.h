// A stdio stream whose writes go to a function of ours, for a library that draws through a
// FILE* (the line editor's). Standard C has no call that makes one: each C library has its
// own, and its version lives in a file named for that library (glibc_write_stream.cpp); a
// port to a BSD or macOS adds one made with funopen.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>

namespace platform {

// Takes `size` bytes; returns how many it took. The first argument is always null.
using StreamWrite = ssize_t (*)(void*, const char* bytes, std::size_t size);

// A stream open for writing whose every write calls `write`; nullptr when none can be made.
std::FILE* OpenWriteStream(StreamWrite write);

}  // namespace platform
