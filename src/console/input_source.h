// Byte-by-byte reading of standard input or one disk file, with one character of put-back
// and a sticky end of the data (byte 26, or a fetch that yields nothing). The block, the read
// position and the end are this file's and input_source.cpp's alone: readers see the source
// through the operations below.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace console {

inline constexpr std::int32_t kInputBlockSize = 128;
static_assert(kInputBlockSize >= platform::kSmallestFetch);
inline constexpr unsigned char kEndOfData = 26;
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kLastBlank = 32;  // codes 0 to 32, but 26, are blanks
inline constexpr std::size_t kLongestFileName = 259;

// A source's failed reads, its open included: how many so far, and the code of the last. Each
// is also the pending code of its statement (io_error.h); a reader that answers a failure
// itself compares the count before and after its reads instead of asking that shared code.
struct SourceFailures {
  std::uint32_t count = 0;
  std::int32_t last_code = 0;
};

class InputSource {
 public:
  // A closed source: every read records code 104.
  constexpr InputSource() = default;

  // A source bound to standard input, which opens itself at its first read.
  static constexpr InputSource ForStandardInput() {
    InputSource source;
    source.is_standard_input_ = true;
    return source;
  }

  bool IsOpen() const { return open_; }
  bool IsStandardInput() const { return is_standard_input_; }
  SourceFailures Failures() const { return failures_; }

 private:
  friend unsigned char ReadCharacter(InputSource& source);
  friend void PutBack(InputSource& source);
  friend bool AtEnd(InputSource& source);
  friend std::string_view WaitingBytes(InputSource& source);
  friend void Consume(InputSource& source, std::size_t count);
  friend InputSource OpenForReading(std::string_view name);
  friend void CloseSource(InputSource& source);
  friend bool FollowsCarriageReturn(const InputSource& source);

  bool EnsureOpen();
  bool Fetch();
  bool HasWaitingByte();
  void Fail(std::int32_t code);

  platform::Handle handle_ = platform::kNoHandle;
  bool is_standard_input_ = false;
  bool open_ = false;
  bool ended_ = false;
  bool end_follows_ = false;   // a byte 26 stands right after the `count_` bytes
  std::int32_t position_ = 0;  // next byte to read in `block_`
  // Bytes of `block_` before the end of the data. A byte waits exactly when `position_` is
  // below it: a closed or ended source keeps the two equal.
  std::int32_t count_ = 0;
  unsigned char before_block_ = 0;  // the byte read last before `block_` was fetched
  unsigned char block_[kInputBlockSize] = {};
  SourceFailures failures_;
};

// The process's standard input; never closed while the program runs.
extern InputSource StandardInput;

// Returns the next byte and consumes it; at the end returns 26 and consumes nothing. A source
// that cannot be read records a code and gives 26.
unsigned char ReadCharacter(InputSource& source);

// Steps back over the character just read. Only valid right after a ReadCharacter that
// returned an ordinary byte; the step never leaves the current block.
void PutBack(InputSource& source);

// Discards the rest of the line through its line end: a CR, with the LF after it if any, or a
// lone LF. An LF right after a CR already read is that CR's and ends nothing: a line whose
// first character was its own line end thus runs on through the next line, as it always has
// with CR LF.
void SkipLine(InputSource& source);

// True when the source is standard input and a person types it (platform::
// StandardInputIsInteractive).
bool IsInteractive(const InputSource& source);

// Discards the rest of a line whose character `just_read` has been read. At an interactive
// source a line end read as that character has ended the line, and only the LF of a CR LF is
// still taken: ENTER alone costs one line, not two. Elsewhere this is SkipLine.
void FinishLine(InputSource& source, unsigned char just_read);

// Consumes blanks and line ends up to the next other byte or the end. True when another byte
// follows, false at the end (or when the source cannot be read, as ReadCharacter records).
bool SkipBlanks(InputSource& source);

// True when the next byte is the end of the data. Consumes nothing.
bool AtEnd(InputSource& source);

// The bytes waiting to be read in the current block, up to the end of the data if it stands
// among them, for readers that scan a run of bytes in place. When none are waiting the next
// block is fetched first, as ReadCharacter would; the view is empty only where ReadCharacter
// would give 26. The view stays valid until the source is next read.
inline std::string_view WaitingBytes(InputSource& source) {
  if (source.position_ == source.count_ && !source.HasWaitingByte()) return {};
  return {reinterpret_cast<const char*>(source.block_) + source.position_,
          static_cast<std::size_t>(source.count_ - source.position_)};
}

// Consumes the first `count` bytes of the view WaitingBytes has just given.
inline void Consume(InputSource& source, std::size_t count) {
  source.position_ += static_cast<std::int32_t>(count);
}

// Opens a file by name (its first 259 characters) for reading only. An empty name gives
// standard input. On failure the source stays closed, and the system's code is pending and its
// first failure.
InputSource OpenForReading(std::string_view name);

// Releases a file's handle; standard input is left alone.
void CloseSource(InputSource& source);

}  // namespace console
