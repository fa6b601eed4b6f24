// The one buffered channel to standard output. Text waits in a 128-byte buffer; a full buffer
// goes to the system at once. On a console every statement is handed over when it ends, so
// prompts show before the program waits; elsewhere text leaves in 128-byte pieces.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace console {

inline constexpr std::int32_t kOutputBufferSize = 128;

struct OutputChannel {
  bool open = false;
  platform::Handle handle = platform::kNoHandle;
  bool hand_over_each_statement = false;  // standard output is a character device
  bool to_standard_error = false;         // see SendToStandardError
  std::int32_t waiting = 0;
  unsigned char buffer[kOutputBufferSize] = {};
};

// The process's standard output; closed until the first write.
//
// The rule that keeps the run-time stop safe: the stop for a floating-point fault writes its
// report here from inside the fault handler, which may have interrupted any statement. So no
// arithmetic that can fault runs while the buffer or its count is being changed: numbers are
// converted in areas of their own first, and only their finished text is appended, with
// integer steps that cannot fault. A fault therefore always finds the channel consistent.
// Signals that no instruction of ours raised never write here; the platform ends the process
// by them.
extern OutputChannel StandardOutput;

// Appends bytes as they are. A failure records its code and the statement goes on.
void WriteText(std::string_view text);

// Appends a name the user gave (a file's). Where standard output is a terminal or a console,
// each control byte goes out as kShownForControl, as a directory listing shows it, so that a
// name cannot move the cursor, clear the screen or set a window title; elsewhere the bytes go
// out unchanged.
void WriteName(std::string_view name);

// Bytes 0 to 31 and 127, and what a name shows in their place where that matters.
constexpr bool IsControlByte(unsigned char byte) {
  return byte < 32 || byte == 127;
}
inline constexpr char kShownForControl = '?';

// Whether standard output is a terminal or a console (opening it if it is not yet), where
// names show their control bytes as kShownForControl.
bool NamesShowControlBytesAsMarks();

// Appends a signed integer right-aligned in a field of `width` (0: no field).
void WriteInteger(std::int32_t value, std::int32_t width);

// Appends `count` blanks: the padding of a field.
void WriteBlanks(std::int32_t count);

// Appends CR LF and ends the statement.
void EndLine();

// Ends a statement that has no line end, such as a prompt.
void ShowPending();

// Ends a statement with a block of text assembled elsewhere (the surveyor's report): what the
// channel holds is handed over first, so that the bytes keep their order, then the block in one
// write of its own. A failure records its code as the channel's own writes do; after a failed
// hand-over the block is not written.
void WriteBlock(std::string_view block);

// For the run-time stop: appends its report line and a line end, with no statement end.
void AppendForStop(const char* line, std::int32_t length);

// Sends the statements that follow to standard error until SendToStandardOutput, with any
// failure there ignored: report mode says there why it refused a data file, so that standard
// output holds a report or nothing, and the exit status says it as well. What is waiting is
// handed over first, where it was written.
void SendToStandardError();
void SendToStandardOutput();

// Process end: hands over what is waiting, ignoring a failure, and closes the channel.
void CloseStandardOutput();

}  // namespace console
