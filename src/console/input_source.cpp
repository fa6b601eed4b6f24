#include "console/input_source.h"

#include <cstring>

#include "console/io_error.h"

namespace console {

InputSource StandardInput{.is_standard_input = true};

namespace {

// Standard input opens at its first use; any other source is open or not from the start.
bool EnsureOpen(InputSource& source) {
  if (source.open) return true;
  if (source.is_standard_input) {
    platform::Handle handle = platform::StandardInputHandle();
    if (handle != platform::kNoHandle) {
      source.handle = handle;
      source.open = true;
      return true;
    }
  }
  RecordIoError(kErrorNotOpenForReading);
  return false;
}

// Fetches the next block. False at the end (sticky) or on a failed fetch (tried again next
// time, with nothing of it delivered).
bool Fetch(InputSource& source) {
  platform::FetchResult fetched = platform::ReadBytes(source.handle, source.block, kInputBlockSize);
  if (fetched.error != 0) {
    RecordIoError(fetched.error);
    return false;
  }
  if (fetched.count == 0) {
    source.ended = true;
    return false;
  }
  source.position = 0;
  source.count = fetched.count;
  return true;
}

// Makes sure a byte is waiting in the block; false when there is none to read.
bool HasNextByte(InputSource& source) {
  if (source.ended) return false;
  if (source.position == source.count && !Fetch(source)) return false;
  if (source.block[source.position] == kEndOfData) {
    source.ended = true;
    return false;
  }
  return true;
}

}  // namespace

unsigned char ReadCharacter(InputSource& source) {
  if (!EnsureOpen(source) || !HasNextByte(source)) return kEndOfData;
  return source.block[source.position++];
}

void PutBack(InputSource& source) {
  if (source.position > 0) --source.position;
}

void SkipLine(InputSource& source) {
  unsigned char c;
  do {
    c = ReadCharacter(source);
    if (c == kEndOfData) return;
  } while (c != kCarriageReturn);
  c = ReadCharacter(source);
  if (c != kLineFeed && c != kEndOfData) PutBack(source);
}

void SkipBlanks(InputSource& source) {
  unsigned char c;
  do {
    c = ReadCharacter(source);
    if (c == kEndOfData) return;
  } while (c <= ' ');
  PutBack(source);
}

bool AtEnd(InputSource& source) {
  if (!EnsureOpen(source)) return true;
  return !HasNextByte(source);
}

InputSource OpenForReading(std::string_view name) {
  InputSource source;
  if (name.empty()) {
    source.is_standard_input = true;
    return source;
  }
  char path[kLongestFileName + 1];
  std::size_t length = name.size() < kLongestFileName ? name.size() : kLongestFileName;
  std::memcpy(path, name.data(), length);
  path[length] = '\0';
  platform::OpenResult opened = platform::OpenFileForReading(path);
  if (opened.error != 0) {
    RecordIoError(opened.error);
    return source;
  }
  source.handle = opened.handle;
  source.open = true;
  return source;
}

void CloseSource(InputSource& source) {
  if (source.open && !source.is_standard_input) platform::CloseHandle(source.handle);
  source.open = false;
}

}  // namespace console
