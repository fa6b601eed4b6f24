#include "platform/command_line.h"

namespace platform {
namespace {

bool IsSeparator(char c) {
  unsigned char code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

const char* SkipSeparators(const char* cursor) {
  while (IsSeparator(*cursor)) ++cursor;
  return cursor;
}

}  // namespace

const char* TakeWord(const char* line, CommandWord& word) {
  const char* cursor = SkipSeparators(line);
  while (cursor[0] == '"' && cursor[1] == '"') cursor = SkipSeparators(cursor + 2);

  std::int32_t length = 0;
  bool quoted = false;
  for (; *cursor != '\0'; ++cursor) {
    char c = *cursor;
    if (c == '"') {
      if (!quoted && length == kMaxArgumentLength) break;
      quoted = !quoted;
      continue;
    }
    if (quoted) {
      if (length < kMaxArgumentLength) word.text[length++] = c;
      continue;
    }
    if (IsSeparator(c) || length == kMaxArgumentLength) break;
    word.text[length++] = c;
  }
  word.text[length] = '\0';
  word.length = length;
  return cursor;
}

void SplitCommandLine(const char* line, SplitArguments& split) {
  const char* cursor = TakeWord(line, split.first);  // the program's own name, not counted
  cursor = TakeWord(cursor, split.first);
  split.count = 0;
  if (split.first.length == 0) return;
  split.count = 1;
  CommandWord other;
  for (;;) {
    cursor = TakeWord(cursor, other);
    if (other.length == 0) return;
    ++split.count;
  }
}

}  // namespace platform
