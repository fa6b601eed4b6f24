/*
 * Implements the platform's handle and file services on one process-wide State, which tests
 * arrange through the memory namespace's setters and read back through Written and its kin.
 * Standard input and files opened by name are Streams read from a position; standard output and
 * error are Sinks that append what is written to them. Handles are fixed numbers: 0, 1 and 2 for
 * the standard streams, and 100 upward for files, where a file's handle is its index in open_files
 * plus 100. Reset clears all of it except the two hooks.
 */
#include "platform/memory/memory_platform.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace platform {
namespace memory {
namespace {

constexpr Handle kInputHandle = 0;
constexpr Handle kOutputHandle = 1;
constexpr Handle kErrorHandle = 2;
constexpr Handle kFirstFileHandle = 100;

// piece caps each fetch when above 0, and error_after is what a fetch returns once position has
// reached the end of bytes; CloseHandle sets open to false but leaves the entry in open_files, so
// later files keep their handle numbers.
struct Stream {
  std::string bytes;
  std::size_t position = 0;
  std::int32_t piece = 0;
  std::int32_t error_after = 0;
  bool open = false;
};

// A standard output or error: what was handed over, and how.
struct Sink {
  bool exists = false;
  HandleKind kind = HandleKind::kUnknown;
  // A nonzero failing_error makes every write fail with that number, yet each such write is still
  // counted in write_count.
  std::int32_t failing_error = 0;
  std::string written;
  std::int32_t write_count = 0;
};

struct State {
  bool has_input = false;
  bool interactive_input = false;
  Stream input;
  Sink output;
  Sink errors;
  std::map<std::string, std::string> files;
  std::vector<Stream> open_files;
  EndHook end_hook = nullptr;
  ReadHook read_hook = nullptr;
};

// A function-local static, built at its first use and shared by every function here.
State& TheState() {
  static State state;
  return state;
}

Sink* SinkOf(Handle handle) {
  State& state = TheState();
  if (handle == kOutputHandle && state.output.exists) return &state.output;
  if (handle == kErrorHandle && state.errors.exists) return &state.errors;
  return nullptr;
}

Stream* StreamOf(Handle handle) {
  State& state = TheState();
  if (handle == kInputHandle && state.has_input) return &state.input;
  // A closed file's handle, or one past the files opened, finds nothing, so a read through it
  // fails with kErrorInvalidHandle.
  if (handle >= kFirstFileHandle) {
    std::size_t index = static_cast<std::size_t>(handle - kFirstFileHandle);
    if (index < state.open_files.size() && state.open_files[index].open) {
      return &state.open_files[index];
    }
  }
  return nullptr;
}

}  // namespace

void Reset() {
  State& state = TheState();
  // The hooks are carried across the reset, so hooks a harness has set stay in force from one case
  // to the next.
  EndHook end_hook = state.end_hook;
  ReadHook read_hook = state.read_hook;
  state = State{};
  state.end_hook = end_hook;
  state.read_hook = read_hook;
}

void SetStandardInput(std::string_view bytes, std::int32_t piece, std::int32_t error_after) {
  State& state = TheState();
  state.has_input = true;
  // Replaces any earlier input and starts it again from its first byte; interactive_input keeps
  // its earlier value.
  state.input = Stream{std::string(bytes), 0, piece, error_after, true};
}

void SetInteractiveInput(bool interactive) {
  TheState().interactive_input = interactive;
}

namespace {

// What was written so far stays: a test may change how a stream fails halfway.
void Arrange(Sink& sink, HandleKind kind, std::int32_t failing_error) {
  sink.exists = true;
  sink.kind = kind;
  sink.failing_error = failing_error;
}

}  // namespace

void SetStandardOutput(HandleKind kind, std::int32_t failing_error) {
  Arrange(TheState().output, kind, failing_error);
}

const std::string& Written() {
  return TheState().output.written;
}
std::int32_t WriteCount() {
  return TheState().output.write_count;
}

void SetStandardError(HandleKind kind, std::int32_t failing_error) {
  Arrange(TheState().errors, kind, failing_error);
}

const std::string& ErrorsWritten() {
  return TheState().errors.written;
}
std::int32_t ErrorWriteCount() {
  return TheState().errors.write_count;
}

void AddFile(std::string name, std::string bytes) {
  TheState().files[std::move(name)] = std::move(bytes);
}

std::int32_t OpenFileCount() {
  std::int32_t count = 0;
  // Closed entries stay in the vector, so only those still marked open are counted.
  for (const Stream& stream : TheState().open_files) count += stream.open ? 1 : 0;
  return count;
}

void SetEndHook(EndHook hook) {
  TheState().end_hook = hook;
}

void SetReadHook(ReadHook hook) {
  TheState().read_hook = hook;
}

}  // namespace memory

void PrepareProcess() {}

Handle StandardInputHandle() {
  return memory::TheState().has_input ? memory::kInputHandle : kNoHandle;
}

bool StandardInputIsInteractive() {
  return memory::TheState().has_input && memory::TheState().interactive_input;
}

Handle StandardOutputHandle() {
  return memory::TheState().output.exists ? memory::kOutputHandle : kNoHandle;
}

Handle StandardErrorHandle() {
  return memory::TheState().errors.exists ? memory::kErrorHandle : kNoHandle;
}

HandleKind KindOf(Handle handle) {
  // Output and error report the kind they were arranged with; standard input and open files report
  // kDisk; any other handle reports kUnknown.
  if (memory::Sink* sink = memory::SinkOf(handle)) return sink->kind;
  return memory::StreamOf(handle) != nullptr ? HandleKind::kDisk : HandleKind::kUnknown;
}

FetchResult ReadBytes(Handle handle, unsigned char* buffer, std::int32_t capacity) {
  memory::ReadHook hook = memory::TheState().read_hook;
  // The hook runs before the handle is looked up, so it is called even when no standard input
  // exists.
  if (hook != nullptr && handle == memory::kInputHandle) hook();
  memory::Stream* stream = memory::StreamOf(handle);
  if (stream == nullptr) return {0, kErrorInvalidHandle};
  std::size_t left = stream->bytes.size() - stream->position;
  // position stays at the end, so this and every later fetch returns 0 bytes with error_after.
  if (left == 0) return {0, stream->error_after};
  std::size_t count = static_cast<std::size_t>(capacity);
  // With 10 bytes left, capacity 8 and piece 3, count becomes 3; once only 1 byte is left, the
  // next fetch gives 1.
  if (stream->piece > 0 && count > static_cast<std::size_t>(stream->piece)) {
    count = static_cast<std::size_t>(stream->piece);
  }
  if (count > left) count = left;
  std::memcpy(buffer, stream->bytes.data() + stream->position, count);
  stream->position += count;
  return {static_cast<std::int32_t>(count), 0};
}

std::int32_t WriteBytes(Handle handle, const unsigned char* bytes, std::int32_t count) {
  memory::Sink* sink = memory::SinkOf(handle);
  if (sink == nullptr) return kErrorInvalidHandle;
  // Counted before the failure check, so failed writes show in the count too.
  ++sink->write_count;
  if (sink->failing_error != 0) return sink->failing_error;
  sink->written.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
  return 0;
}

OpenResult OpenFileForReading(const char* name) {
  memory::State& state = memory::TheState();
  auto found = state.files.find(name);
  if (found == state.files.end()) return {kNoHandle, kErrorFileNotFound};
  // The file's bytes are copied into the new Stream, so opening the same name twice gives two
  // handles with their own positions; the vector shrinks only at Reset, so no handle is reused
  // before then.
  state.open_files.push_back(memory::Stream{found->second, 0, 0, 0, true});
  return {memory::kFirstFileHandle + static_cast<Handle>(state.open_files.size() - 1), 0};
}

void CloseHandle(Handle handle) {
  // Standard handles and unknown handles are ignored.
  if (handle >= memory::kFirstFileHandle) {
    if (memory::Stream* stream = memory::StreamOf(handle)) stream->open = false;
  }
}

[[noreturn]] void EndProcess(int status) {
  // With an end hook set, it is called first with the status; std::_Exit then ends the process
  // without running exit handlers or flushing C streams.
  if (memory::EndHook hook = memory::TheState().end_hook) hook(status);
  std::_Exit(status);
}

}  // namespace platform
