// Standard handles, files, arguments and process end for a program run by a JavaScript host.
// A read that has to wait suspends the program, not the host: the page keeps working and Node
// keeps its event loop, and nothing polls meanwhile.
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/web/host.h"

namespace platform {
namespace {

std::int32_t HostHandle(Handle handle) {
  return static_cast<std::int32_t>(handle);
}

Handle HostStandard(std::int32_t which) {
  std::int32_t handle = tegrix_host_standard(which);
  return handle < 0 ? kNoHandle : handle;
}

FetchResult FetchFrom(std::int32_t outcome) {
  if (outcome < 0) return {0, -outcome};
  return {outcome, 0};
}

}  // namespace

void PrepareProcess() {}

Handle StandardInputHandle() {
  return HostStandard(0);
}

Handle StandardOutputHandle() {
  return HostStandard(1);
}

Handle StandardErrorHandle() {
  return HostStandard(2);
}

HandleKind KindOf(Handle handle) {
  if (handle == kNoHandle) return HandleKind::kUnknown;
  switch (tegrix_host_kind(HostHandle(handle))) {
    case static_cast<std::int32_t>(HandleKind::kCharacter):
      return HandleKind::kCharacter;
    case static_cast<std::int32_t>(HandleKind::kDisk):
      return HandleKind::kDisk;
    case static_cast<std::int32_t>(HandleKind::kPipe):
      return HandleKind::kPipe;
    case static_cast<std::int32_t>(HandleKind::kOther):
      return HandleKind::kOther;
    default:
      return HandleKind::kUnknown;
  }
}

// The host calls a terminal (Node) and the page's typed line character devices.
bool StandardInputIsInteractive() {
  return KindOf(StandardInputHandle()) == HandleKind::kCharacter;
}

FetchResult ReadBytes(Handle handle, unsigned char* buffer, std::int32_t capacity) {
  std::int32_t outcome = tegrix_host_read_now(HostHandle(handle), buffer, capacity);
  if (outcome == web::kHostMustWait) {
    outcome = tegrix_host_read_later(HostHandle(handle), buffer, capacity);
  }
  return FetchFrom(outcome);
}

std::int32_t WriteBytes(Handle handle, const unsigned char* bytes, std::int32_t count) {
  return -tegrix_host_write(HostHandle(handle), bytes, count);
}

OpenResult OpenFileForReading(const char* name) {
  std::int32_t outcome = tegrix_host_open(name);
  if (outcome < 0) return {kNoHandle, -outcome};
  return {outcome, 0};
}

void CloseHandle(Handle handle) {
  if (handle != kNoHandle) tegrix_host_close(HostHandle(handle));
}

// The host hands over the arguments as bytes: a command line's are not always UTF-8, and the
// program passes them on to the system unchanged. As on other systems, an empty argument is
// dropped and the next one moves up.
Arguments ProgramArguments(int, char**) {
  static std::vector<std::vector<char>> texts;
  static std::vector<char*> words;
  static char kNoName[] = "";
  std::int32_t count = tegrix_host_argument_count();
  texts.resize(static_cast<std::size_t>(count));
  words.assign(1, kNoName);
  for (std::int32_t i = 0; i < count; ++i) {
    std::vector<char>& text = texts[static_cast<std::size_t>(i)];
    text.assign(static_cast<std::size_t>(tegrix_host_argument_length(i)) + 1, '\0');
    tegrix_host_argument(i, text.data());
    if (text[0] != '\0') words.push_back(text.data());
  }
  Arguments arguments{static_cast<std::int32_t>(words.size()) - 1, nullptr};
  words.push_back(nullptr);
  arguments.words = words.data();
  return arguments;
}

[[noreturn]] void EndProcess(int status) {
  tegrix_host_end(status);
  __builtin_trap();
}

}  // namespace platform
