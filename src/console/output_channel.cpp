/*
 * Buffers text for the process's standard output, or for standard error after SendToStandardError,
 * in the one StandardOutput channel. The channel opens at its first use, through TryOpen, and the
 * kind of handle decides whether each statement end hands the buffer over. Writers go through
 * Append, which hands over whenever the 128-byte buffer fills; EndLine and ShowPending end
 * statements, and WriteBlock empties the buffer before its own write so that bytes keep their
 * order. Failures become the pending code, except the channel's own failures while it points at
 * standard error.
 */
#include "console/output_channel.h"

#include <cstring>

#include "console/io_error.h"

namespace console {

OutputChannel StandardOutput;

namespace {

constexpr unsigned char kLineEnd[2] = {'\r', '\n'};

// An absent handle or one of unknown kind leaves the channel closed, so the next write tries to
// open it again.
bool TryOpen(OutputChannel& channel) {
  platform::Handle handle = channel.to_standard_error ? platform::StandardErrorHandle()
                                                      : platform::StandardOutputHandle();
  if (handle == platform::kNoHandle) return false;
  platform::HandleKind kind = platform::KindOf(handle);
  if (kind == platform::HandleKind::kUnknown) return false;
  channel.handle = handle;
  channel.hand_over_each_statement = kind == platform::HandleKind::kCharacter;
  channel.open = true;
  return true;
}

// The count is cleared before the write, so a failed write loses its bytes and nothing else.
// Returns whether nothing failed.
bool HandOver(OutputChannel& channel) {
  std::int32_t count = channel.waiting;
  channel.waiting = 0;
  if (count == 0) return true;
  std::int32_t error = platform::WriteBytes(channel.handle, channel.buffer, count);
  if (error != 0 && !channel.to_standard_error) RecordIoError(error);
  return error == 0;
}

void Append(const unsigned char* bytes, std::int32_t count) {
  OutputChannel& channel = StandardOutput;
  // Every call retries the open, so a stream that cannot be opened records kErrorOutputNotOpen on
  // each append rather than once.
  if (!channel.open && !TryOpen(channel)) {
    if (!channel.to_standard_error) RecordIoError(kErrorOutputNotOpen);
    return;
  }
  // Copies in pieces no larger than the free room: with 100 bytes waiting and 50 to append, 28
  // fill the buffer, it is handed over, and the other 22 start it again.
  while (count > 0) {
    std::int32_t room = kOutputBufferSize - channel.waiting;
    std::int32_t piece = count < room ? count : room;
    std::memcpy(channel.buffer + channel.waiting, bytes, static_cast<std::size_t>(piece));
    channel.waiting += piece;
    bytes += piece;
    count -= piece;
    if (channel.waiting == kOutputBufferSize) HandOver(channel);
  }
}

void EndStatement() {
  OutputChannel& channel = StandardOutput;
  // A statement end on a channel that is still closed records kErrorOutputCannotOpen and hands
  // nothing over.
  if (!channel.open) {
    if (!channel.to_standard_error) RecordIoError(kErrorOutputCannotOpen);
    return;
  }
  // Elsewhere the text waits until the buffer fills, the stream is switched or the channel is
  // closed.
  if (channel.hand_over_each_statement) HandOver(channel);
}

}  // namespace

void WriteText(std::string_view text) {
  Append(reinterpret_cast<const unsigned char*>(text.data()),
         static_cast<std::int32_t>(text.size()));
}

bool NamesShowControlBytesAsMarks() {
  OutputChannel& channel = StandardOutput;
  if (!channel.open) TryOpen(channel);
  return channel.hand_over_each_statement;
}

void WriteName(std::string_view name) {
  if (!NamesShowControlBytesAsMarks()) {
    WriteText(name);
    return;
  }
  std::size_t start = 0;
  // Runs between control bytes go out unchanged, and each control byte goes out as
  // kShownForControl: "a\tb" goes out as "a", "?", "b".
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!IsControlByte(static_cast<unsigned char>(name[i]))) continue;
    WriteText(name.substr(start, i - start));
    WriteText(std::string_view(&kShownForControl, 1));
    start = i + 1;
  }
  WriteText(name.substr(start));
}

void WriteBlanks(std::int32_t count) {
  static constexpr unsigned char kBlanks[32] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0) {
    std::int32_t piece = count < 32 ? count : 32;
    Append(kBlanks, piece);
    count -= piece;
  }
}

void WriteInteger(std::int32_t value, std::int32_t width) {
  char text[11];  // "-2147483648"
  int start = sizeof text;
  // Work on the magnitude as unsigned so that the most negative value needs no special case.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // Digits are written backwards from the end, so no reversal is needed: for -205 they fill
  // indexes 10, 9 and 8, the sign index 7, and the length is 4.
  do {
    text[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[--start] = '-';
  std::int32_t length = static_cast<std::int32_t>(sizeof text) - start;
  // A width of 0, or one no wider than the number, writes the number with no blanks.
  if (width > length) WriteBlanks(width - length);
  Append(reinterpret_cast<const unsigned char*>(text + start), length);
}

void EndLine() {
  Append(kLineEnd, 2);
  EndStatement();
}

void ShowPending() {
  EndStatement();
}

void WriteBlock(std::string_view block) {
  OutputChannel& channel = StandardOutput;
  if (!channel.open && !TryOpen(channel)) {
    RecordIoError(kErrorOutputNotOpen);
  } else if (HandOver(channel) && !block.empty()) {
    std::int32_t error =
        platform::WriteBytes(channel.handle, reinterpret_cast<const unsigned char*>(block.data()),
                             static_cast<std::int32_t>(block.size()));
    if (error != 0) RecordIoError(error);
  }
  // After a successful block the buffer is already empty, so this end hands nothing over.
  EndStatement();
}

// The report is appended with no statement end; the stop's process end hands it over when it
// closes the channel.
void AppendForStop(const char* line, std::int32_t length) {
  Append(reinterpret_cast<const unsigned char*>(line), length);
  Append(kLineEnd, 2);
}

namespace {

// The handle left is not closed: the stream stays the process's until its end.
void SendTo(bool standard_error) {
  OutputChannel& channel = StandardOutput;
  // Choosing the stream already in use does nothing, so the open channel keeps its waiting text.
  if (channel.to_standard_error == standard_error) return;
  // Waiting text goes to the old stream before the channel is marked closed; the next write opens
  // the new stream.
  if (channel.open) HandOver(channel);
  channel.open = false;
  channel.handle = platform::kNoHandle;
  channel.to_standard_error = standard_error;
}

}  // namespace

void SendToStandardError() {
  SendTo(true);
}

void SendToStandardOutput() {
  SendTo(false);
}

void CloseStandardOutput() {
  OutputChannel& channel = StandardOutput;
  if (!channel.open) return;
  // The count is cleared and a failed write is not recorded, because the process is ending.
  std::int32_t count = channel.waiting;
  channel.waiting = 0;
  if (count != 0) platform::WriteBytes(channel.handle, channel.buffer, count);
  platform::CloseHandle(channel.handle);
  channel.open = false;
}

}  // namespace console
