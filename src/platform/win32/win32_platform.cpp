// Standard handles, files, the command line and process end on Win32. The console delivers
// typed lines with CR LF already, so bytes pass both ways untouched.
#include <windows.h>

#include "platform/command_line.h"
#include "platform/platform.h"

namespace platform {
namespace {

HANDLE ToSystem(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// A process started without a handle gets NULL; a failed query gives INVALID_HANDLE_VALUE.
Handle FromStandard(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return kNoHandle;
  return reinterpret_cast<Handle>(handle);
}

std::int32_t LastError() {
  return static_cast<std::int32_t>(GetLastError());
}

}  // namespace

// No system dialog may appear: a failing drive or a crash is reported by the program's own
// codes, or ends the process, but never waits for someone to click.
void PrepareProcess() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

Handle StandardInputHandle() {
  return FromStandard(STD_INPUT_HANDLE);
}

Handle StandardOutputHandle() {
  return FromStandard(STD_OUTPUT_HANDLE);
}

Handle StandardErrorHandle() {
  return FromStandard(STD_ERROR_HANDLE);
}

HandleKind KindOf(Handle handle) {
  if (handle == kNoHandle) return HandleKind::kUnknown;
  switch (GetFileType(ToSystem(handle))) {
    case FILE_TYPE_CHAR:
      return HandleKind::kCharacter;
    case FILE_TYPE_DISK:
      return HandleKind::kDisk;
    case FILE_TYPE_PIPE:
      return HandleKind::kPipe;
    case FILE_TYPE_UNKNOWN:
      return HandleKind::kUnknown;
    default:
      return HandleKind::kOther;
  }
}

// A console answers GetConsoleMode; the NUL device, also a character device, does not.
bool StandardInputIsInteractive() {
  DWORD mode = 0;
  Handle handle = StandardInputHandle();
  return handle != kNoHandle && GetConsoleMode(ToSystem(handle), &mode) != 0;
}

FetchResult ReadBytes(Handle handle, unsigned char* buffer, std::int32_t capacity) {
  DWORD count = 0;
  if (ReadFile(ToSystem(handle), buffer, static_cast<DWORD>(capacity), &count, nullptr)) {
    return {static_cast<std::int32_t>(count), 0};
  }
  std::int32_t error = LastError();
  // The writer of a pipe has gone: that is the end of the data, not a failure.
  if (error == kErrorBrokenPipe) return {0, 0};
  return {0, error};
}

std::int32_t WriteBytes(Handle handle, const unsigned char* bytes, std::int32_t count) {
  DWORD written = 0;  // not looked at: a partial write counts as complete
  if (!WriteFile(ToSystem(handle), bytes, static_cast<DWORD>(count), &written, nullptr)) {
    return LastError();
  }
  return 0;
}

// The system itself refuses a directory here with ERROR_ACCESS_DENIED.
OpenResult OpenFileForReading(const char* name) {
  HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {kNoHandle, LastError()};
  return {reinterpret_cast<Handle>(handle), 0};
}

void CloseHandle(Handle handle) {
  if (handle != kNoHandle) ::CloseHandle(ToSystem(handle));
}

// The arguments the C runtime split are set aside: the raw line is split by the program's
// own rules.
Arguments ProgramArguments(int, char**) {
  static SplitArguments split;
  SplitCommandLine(GetCommandLineA(), split);
  return {split.ArgumentCount(), split.words.data()};
}

[[noreturn]] void EndProcess(int status) {
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace platform
