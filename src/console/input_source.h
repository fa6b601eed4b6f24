// Byte-by-byte reading of standard input or one disk file, with one character of put-back
// and a sticky end of the data (byte 26, or a fetch that yields nothing).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace console {

inline constexpr std::int32_t kInputBlockSize = 128;
inline constexpr unsigned char kEndOfData = 26;
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr std::size_t kLongestFileName = 259;

struct InputSource {
  platform::Handle handle = platform::kNoHandle;
  bool is_standard_input = false;  // opens itself at its first read
  bool open = false;
  bool ended = false;
  std::int32_t position = 0;  // next byte to read in `block`
  std::int32_t count = 0;     // bytes fetched into `block`
  unsigned char block[kInputBlockSize] = {};
};

// The process's standard input; never closed while the program runs.
extern InputSource StandardInput;

// Returns the next byte and consumes it; at the end returns 26 and consumes nothing. A source
// that cannot be read records a code and gives 26.
unsigned char ReadCharacter(InputSource& source);

// Steps back over the character just read. Only valid right after a ReadCharacter that
// returned an ordinary byte; the step never leaves the current block.
void PutBack(InputSource& source);

// Discards the rest of the line through its line end: a CR, with the LF after it if any.
void SkipLine(InputSource& source);

// Consumes blanks and line ends (codes 0 to 32 but 26) up to the next other byte or the end.
void SkipBlanks(InputSource& source);

// True when the next byte is the end of the data. Consumes nothing.
bool AtEnd(InputSource& source);

// Opens a file by name (its first 259 characters) for reading only. An empty name gives
// standard input. On failure the source stays closed and the system's code is pending.
InputSource OpenForReading(std::string_view name);

// Releases a file's handle; standard input is left alone.
void CloseSource(InputSource& source);

}  // namespace console
