#include "console/input_source.h"

#include <cstring>

#include "console/io_error.h"

namespace console {

InputSource StandardInput = InputSource::ForStandardInput();

// Every failure is pending for the statement check, and counted for a reader that answers it
// itself.
void InputSource::Fail(std::int32_t code) {
  RecordIoError(code);
  ++failures_.count;
  failures_.last_code = code;
}

// Standard input opens at its first use; any other source is open or not from the start.
bool InputSource::EnsureOpen() {
  if (open_) return true;
  if (is_standard_input_) {
    platform::Handle handle = platform::StandardInputHandle();
    if (handle != platform::kNoHandle) {
      handle_ = handle;
      open_ = true;
      return true;
    }
  }
  Fail(kErrorNotOpenForReading);
  return false;
}

// Fetches the next block and finds the end of the data in it, if it is there. False at the
// physical end (sticky) or on a failed fetch (tried again next time, with nothing of it
// delivered).
bool InputSource::Fetch() {
  unsigned char last_read = position_ > 0 ? block_[position_ - 1] : before_block_;
  platform::FetchResult fetched = platform::ReadBytes(handle_, block_, kInputBlockSize);
  if (fetched.error != 0) {
    Fail(fetched.error);
    return false;
  }
  if (fetched.count == 0) {
    ended_ = true;
    return false;
  }
  const void* end = std::memchr(block_, kEndOfData, static_cast<std::size_t>(fetched.count));
  before_block_ = last_read;
  position_ = 0;
  count_ = end == nullptr
               ? fetched.count
               : static_cast<std::int32_t>(static_cast<const unsigned char*>(end) - block_);
  end_follows_ = end != nullptr;
  return true;
}

// Makes sure a byte is waiting in the block; false when there is none to read. The end, once
// met, stays: a byte 26 is never passed.
bool InputSource::HasWaitingByte() {
  if (!EnsureOpen() || ended_) return false;
  if (position_ == count_) {
    if (!end_follows_ && !Fetch()) return false;
    if (position_ == count_) {
      ended_ = true;
      return false;
    }
  }
  return true;
}

unsigned char ReadCharacter(InputSource& source) {
  if (!source.HasWaitingByte()) return kEndOfData;
  return source.block_[source.position_++];
}

void PutBack(InputSource& source) {
  if (source.position_ > 0) --source.position_;
}

bool FollowsCarriageReturn(const InputSource& source) {
  unsigned char last_read =
      source.position_ > 0 ? source.block_[source.position_ - 1] : source.before_block_;
  return last_read == kCarriageReturn;
}

void SkipLine(InputSource& source) {
  bool lone_line_feed_ends = !FollowsCarriageReturn(source);
  unsigned char c;
  for (;;) {
    c = ReadCharacter(source);
    if (c == kEndOfData || (c == kLineFeed && lone_line_feed_ends)) return;
    if (c == kCarriageReturn) break;
    lone_line_feed_ends = true;
  }
  c = ReadCharacter(source);
  if (c != kLineFeed && c != kEndOfData) PutBack(source);
}

bool IsInteractive(const InputSource& source) {
  return source.IsStandardInput() && platform::StandardInputIsInteractive();
}

void FinishLine(InputSource& source, unsigned char just_read) {
  bool line_ended = just_read == kCarriageReturn || just_read == kLineFeed;
  if (!line_ended || !IsInteractive(source)) {
    SkipLine(source);
    return;
  }
  if (just_read == kLineFeed) return;
  unsigned char c = ReadCharacter(source);
  if (c != kLineFeed && c != kEndOfData) PutBack(source);
}

bool SkipBlanks(InputSource& source) {
  for (;;) {
    std::string_view waiting = WaitingBytes(source);
    if (waiting.empty()) return false;
    std::size_t blanks = 0;
    while (blanks != waiting.size() && static_cast<unsigned char>(waiting[blanks]) <= kLastBlank) {
      ++blanks;
    }
    Consume(source, blanks);
    if (blanks != waiting.size()) return true;
  }
}

bool AtEnd(InputSource& source) {
  return !source.HasWaitingByte();
}

InputSource OpenForReading(std::string_view name) {
  if (name.empty()) return InputSource::ForStandardInput();
  InputSource source;
  char path[kLongestFileName + 1];
  std::size_t length = name.size() < kLongestFileName ? name.size() : kLongestFileName;
  std::memcpy(path, name.data(), length);
  path[length] = '\0';
  platform::OpenResult opened = platform::OpenFileForReading(path);
  if (opened.error != 0) {
    source.Fail(opened.error);
    return source;
  }
  source.handle_ = opened.handle;
  source.open_ = true;
  return source;
}

void CloseSource(InputSource& source) {
  if (source.open_ && !source.is_standard_input_) platform::CloseHandle(source.handle_);
  source.open_ = false;
  source.position_ = source.count_ = 0;
  source.before_block_ = 0;
  source.end_follows_ = false;
}

}  // namespace console
