// The text the program has written on the terminal's current line: everything after its last
// line end. A line editor that starts there takes it as its prompt, so that it knows where the
// typed text begins when it redraws.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::int32_t kCursorLineCapacity = 256;

// Notes bytes just written to standard output. Only memory is touched: no system call, no
// allocation, whatever standard output is.
void NoteStandardOutput(const unsigned char* bytes, std::int32_t count);

struct CursorLine {
  const char* text;  // NUL-terminated
  bool fits;         // false when the line outgrew the capacity and its text is not known
};
CursorLine CurrentCursorLine();

// The last whole line the program wrote, when the cursor is still on the line just below it
// and nothing was typed there; nullptr otherwise (or when it outgrew the capacity).
const char* LineAbove();

// The cursor has gone on to a fresh line of its own accord (the editor ended a typed line).
void ForgetCursorLine();

}  // namespace platform
