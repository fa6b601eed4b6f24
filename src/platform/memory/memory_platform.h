// A platform held entirely in memory, for tests and fuzzing: standard input, standard output
// and named files are byte buffers, and failures can be arranged at will.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform::memory {

// Forgets everything: no files, and no standard input, output or error exists.
void Reset();

// Standard input delivers `bytes`, at most `piece` bytes a fetch when `piece` is above 0.
// Once they are used up, a fetch fails with `error_after` when it is not 0, else yields the end.
void SetStandardInput(std::string_view bytes, std::int32_t piece = 0, std::int32_t error_after = 0);

// Whether standard input counts as a person typing; not until this is called after Reset.
void SetInteractiveInput(bool interactive);

// Standard output collects what is handed over. Writes fail with `failing_error` when not 0.
void SetStandardOutput(HandleKind kind, std::int32_t failing_error = 0);

// Everything handed over to standard output so far, and the number of writes that did it.
const std::string& Written();
std::int32_t WriteCount();

// Standard error collects what is handed over there, likewise.
void SetStandardError(HandleKind kind, std::int32_t failing_error = 0);
const std::string& ErrorsWritten();
std::int32_t ErrorWriteCount();

// A file that OpenFileForReading finds by this exact name.
void AddFile(std::string name, std::string bytes);

// How many files opened by name are still open.
std::int32_t OpenFileCount();

// Called before each fetch from standard input, as a host that follows the run is called at
// each read.
using ReadHook = void (*)();
void SetReadHook(ReadHook hook);

// Called by EndProcess instead of ending the process; it must not return.
using EndHook = void (*)(int status);
void SetEndHook(EndHook hook);

}  // namespace platform::memory
