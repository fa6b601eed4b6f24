#include "platform/posix/cursor_line.h"

#include <cstring>

namespace platform {
namespace {

struct Line {
  char text[kCursorLineCapacity + 1];
  std::int32_t length = 0;
  bool overflowed = false;

  // Cleared and copied by their length: the program writes many lines, and the text area is
  // large beside most of them.
  void Clear() {
    length = 0;
    overflowed = false;
  }
  void CopyFrom(const Line& other) {
    length = other.length;
    overflowed = other.overflowed;
    std::memcpy(text, other.text, static_cast<std::size_t>(length));
  }

  void Append(const unsigned char* bytes, std::int32_t count) {
    if (overflowed || count > kCursorLineCapacity - length) {
      overflowed = true;
      return;
    }
    std::memcpy(text + length, bytes, static_cast<std::size_t>(count));
    length += count;
  }
};

Line g_current;
Line g_above;
bool g_have_above = false;

bool IsLineEnd(unsigned char byte) {
  return byte == '\n' || byte == '\r';
}

}  // namespace

void NoteStandardOutput(const unsigned char* bytes, std::int32_t count) {
  // A CR returns the cursor to the start of the line just as an LF leaves it.
  std::int32_t start = count;
  while (start > 0 && !IsLineEnd(bytes[start - 1])) --start;
  if (start > 0) {
    // The line above is the text before the last line end of this write, joined to what the
    // current line held when this write has no earlier line end.
    std::int32_t end = start;
    while (end > 0 && IsLineEnd(bytes[end - 1])) --end;
    std::int32_t begin = end;
    while (begin > 0 && !IsLineEnd(bytes[begin - 1])) --begin;
    if (begin > 0) g_current.Clear();
    g_current.Append(bytes + begin, end - begin);
    g_above.CopyFrom(g_current);
    g_have_above = true;
    g_current.Clear();
  }
  g_current.Append(bytes + start, count - start);
}

CursorLine CurrentCursorLine() {
  if (g_current.overflowed) return {"", false};
  g_current.text[g_current.length] = '\0';
  return {g_current.text, true};
}

const char* LineAbove() {
  if (!g_have_above || g_above.overflowed || g_current.length != 0) return nullptr;
  g_above.text[g_above.length] = '\0';
  return g_above.text;
}

void ForgetCursorLine() {
  g_current.Clear();
  g_have_above = false;
}

}  // namespace platform
