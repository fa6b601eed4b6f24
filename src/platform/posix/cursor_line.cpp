#include "platform/posix/cursor_line.h"

#include <cstring>

namespace platform {
namespace {

char g_text[kCursorLineCapacity + 1];
std::int32_t g_length = 0;
bool g_overflowed = false;

}  // namespace

void NoteStandardOutput(const unsigned char* bytes, std::int32_t count) {
  // A CR returns the cursor to the start of the line just as an LF leaves it.
  std::int32_t start = count;
  while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r') --start;
  if (start > 0) {
    g_length = 0;
    g_overflowed = false;
  }
  std::int32_t tail = count - start;
  if (g_overflowed || tail > kCursorLineCapacity - g_length) {
    g_overflowed = true;
    return;
  }
  std::memcpy(g_text + g_length, bytes + start, static_cast<std::size_t>(tail));
  g_length += tail;
}

CursorLine CurrentCursorLine() {
  if (g_overflowed) return {"", false};
  g_text[g_length] = '\0';
  return {g_text, true};
}

void ForgetCursorLine() {
  g_length = 0;
  g_overflowed = false;
}

}  // namespace platform
