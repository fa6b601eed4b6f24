// Standard handles, files and process end on a POSIX system.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/cursor_line.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/line_editor.h"
#include "platform/posix/terminal_guard.h"

namespace platform {
namespace {

bool IsOpenDescriptor(int fd) {
  return fcntl(fd, F_GETFD) != -1;
}

// The line editor takes the cursor's line as its prompt only where standard output is the
// terminal it edits on; elsewhere nothing needs to follow what was written.
bool StandardOutputIsTerminal() {
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  return terminal;
}

FetchResult ReadDescriptor(int fd, unsigned char* buffer, std::int32_t capacity) {
  ssize_t count = ReadRetrying(fd, buffer, static_cast<size_t>(capacity));
  if (count >= 0) return {static_cast<std::int32_t>(count), 0};
  return {0, ErrorNumberFromErrno(errno)};
}

// Without the line editor a terminal ends each typed line with a lone LF; the text layer
// expects CR LF there, as a console delivers it. At most half the capacity is read, so that
// every byte still fits when each LF has become two.
constexpr std::int32_t kTerminalPiece = 64;  // half the text layer's block
static_assert(kSmallestFetch / 2 >= 1, "the smallest fetch must still take one byte");

FetchResult ReadTerminal(int fd, unsigned char* buffer, std::int32_t capacity) {
  unsigned char raw[kTerminalPiece];
  std::int32_t wanted = capacity / 2 < kTerminalPiece ? capacity / 2 : kTerminalPiece;
  FetchResult fetched = ReadDescriptor(fd, raw, wanted);
  std::int32_t out = 0;
  for (std::int32_t i = 0; i < fetched.count; ++i) {
    if (raw[i] == '\n') buffer[out++] = '\r';
    buffer[out++] = raw[i];
  }
  return {out, fetched.error};
}

bool IsTerminalInput(int fd) {
  static int answer = -1;  // asked once: the standard input does not change kind
  if (fd != STDIN_FILENO) return false;
  if (answer < 0) answer = isatty(fd) ? 1 : 0;
  return answer == 1;
}

}  // namespace

void PrepareProcess() {
  // A write to a pipe whose reader has gone, or past the file-size limit, must come back as a
  // failed write with a code (EPIPE, EFBIG) instead of ending the process by a signal.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

Handle StandardInputHandle() {
  return IsOpenDescriptor(STDIN_FILENO) ? STDIN_FILENO : kNoHandle;
}

Handle StandardOutputHandle() {
  return IsOpenDescriptor(STDOUT_FILENO) ? STDOUT_FILENO : kNoHandle;
}

Handle StandardErrorHandle() {
  return IsOpenDescriptor(STDERR_FILENO) ? STDERR_FILENO : kNoHandle;
}

HandleKind KindOf(Handle handle) {
  struct stat status;
  if (handle == kNoHandle || fstat(static_cast<int>(handle), &status) != 0) {
    return HandleKind::kUnknown;
  }
  if (S_ISCHR(status.st_mode)) return HandleKind::kCharacter;
  if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) return HandleKind::kDisk;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return HandleKind::kPipe;
  return HandleKind::kOther;
}

bool StandardInputIsInteractive() {
  return IsTerminalInput(STDIN_FILENO);
}

FetchResult ReadBytes(Handle handle, unsigned char* buffer, std::int32_t capacity) {
  int fd = static_cast<int>(handle);
  if (IsTerminalInput(fd)) {
    if (LineEditorReady(fd) && EditorTakesNextPiece(fd)) return ReadEditedLine(buffer, capacity);
    FetchResult piece = ReadTerminal(fd, buffer, capacity);
    NotePlainPiece(buffer, piece);
    return piece;
  }
  return ReadDescriptor(fd, buffer, capacity);
}

std::int32_t WriteBytes(Handle handle, const unsigned char* bytes, std::int32_t count) {
  int fd = static_cast<int>(handle);
  if (fd == STDOUT_FILENO && StandardOutputIsTerminal()) NoteStandardOutput(bytes, count);
  int error = WriteAllRetrying(fd, bytes, static_cast<size_t>(count));
  return error == 0 ? 0 : ErrorNumberFromErrno(error);
}

OpenResult OpenFileForReading(const char* name) {
  // Non-blocking only for the open itself, so that a FIFO with no writer cannot hang it.
  int fd;
  do {
    fd = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1) return {kNoHandle, ErrorNumberFromErrno(errno)};
  struct stat status;
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(fd);
    return {kNoHandle, kErrorAccessDenied};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {fd, 0};
}

void CloseHandle(Handle handle) {
  if (handle != kNoHandle) close(static_cast<int>(handle));
}

[[noreturn]] void EndProcess(int status) {
  RestoreTerminalModes();
  _exit(status);
}

}  // namespace platform
