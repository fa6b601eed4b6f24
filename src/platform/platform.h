// The operating-system services the rest of the program rests on. Everything above this
// header speaks in handles, byte counts and the Win32-style error numbers the program
// reports; how a particular system provides them stays in the files of this folder.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// What a standard handle is connected to. A character device (console, terminal) makes the
// output channel hand over every statement at once; kUnknown counts as unusable.
enum class HandleKind { kUnknown, kCharacter, kDisk, kPipe, kOther };

// Error numbers the program names. The values are those a Win32 system reports, so that a
// stop shows the same number wherever the program runs.
inline constexpr std::int32_t kErrorFileNotFound = 2;
inline constexpr std::int32_t kErrorPathNotFound = 3;
inline constexpr std::int32_t kErrorTooManyOpenFiles = 4;
inline constexpr std::int32_t kErrorAccessDenied = 5;
inline constexpr std::int32_t kErrorInvalidHandle = 6;
inline constexpr std::int32_t kErrorNotEnoughMemory = 8;
inline constexpr std::int32_t kErrorWriteProtect = 19;
inline constexpr std::int32_t kErrorGeneralFailure = 31;
inline constexpr std::int32_t kErrorSharingViolation = 32;
inline constexpr std::int32_t kErrorInvalidParameter = 87;
inline constexpr std::int32_t kErrorBrokenPipe = 109;
inline constexpr std::int32_t kErrorDiskFull = 112;
inline constexpr std::int32_t kErrorInvalidName = 123;
inline constexpr std::int32_t kErrorFileNameTooLong = 206;
inline constexpr std::int32_t kErrorNoData = 232;
inline constexpr std::int32_t kErrorIoDevice = 1117;

// Start-up work the system needs before the program's first statement. Standard input and
// output are not touched: each is taken at its first use.
void PrepareProcess();

// The process's standard handles, or kNoHandle when the process has none. Standard error
// only ever gets a line saying why the run could not go on; a failed write there is ignored,
// since the exit status says it too.
Handle StandardInputHandle();
Handle StandardOutputHandle();
Handle StandardErrorHandle();

HandleKind KindOf(Handle handle);

// True when standard input is a person typing: a terminal, a console, the page's typed line.
// There a mistyped line is answered and typed again; a pipe or a file keeps the stops.
bool StandardInputIsInteractive();

// One fetch of at most `capacity` bytes, where `capacity` is at least kSmallestFetch. `error`
// is 0 on success; a count of 0 with no error is the end of the data (a closed pipe counts as
// the end, not as a failure).
// A terminal's reader turns each LF it takes into CR LF, so it asks the system for at most
// half the capacity; it needs room for one byte and its CR.
inline constexpr std::int32_t kSmallestFetch = 2;
struct FetchResult {
  std::int32_t count;
  std::int32_t error;
};
FetchResult ReadBytes(Handle handle, unsigned char* buffer, std::int32_t capacity);

// Hands `count` bytes to the system in one write. Returns 0 or the error number. A write the
// system takes only in part counts as complete.
std::int32_t WriteBytes(Handle handle, const unsigned char* bytes, std::int32_t count);

// Opens an existing file read-only (others may read it meanwhile). `name` is NUL-terminated.
// A directory is refused with kErrorAccessDenied.
struct OpenResult {
  Handle handle;
  std::int32_t error;
};
OpenResult OpenFileForReading(const char* name);
void CloseHandle(Handle handle);

// The program's arguments in the form getopt_long takes: `words[0]` is the program's own name
// (not counted), `words[1]` to `words[count]` the arguments and `words[count + 1]` nullptr.
// Systems that deliver a raw command line split it here. An empty argument is dropped and the
// next one moves up, as a quoted empty text on a raw command line is.
struct Arguments {
  std::int32_t count;
  char** words;
};
Arguments ProgramArguments(int argc, char** argv);

// A word that asks for the usage text in this system's own way, besides --help, when it is the
// only argument; empty where the system has none.
#ifdef _WIN32
inline constexpr std::string_view kSystemHelpWord = "/?";
#else
inline constexpr std::string_view kSystemHelpWord = "";
#endif

// Ends the process with `status`; nothing runs after it.
[[noreturn]] void EndProcess(int status);

// Where the extended arithmetic's faults are the processor's traps (extended::
// kFaultsFromHardware), has the system report each one to extended::RaiseFault, at the
// instruction that raised it. Elsewhere it does nothing.
void DeliverArithmeticFaults();

}  // namespace platform
