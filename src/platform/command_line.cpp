/*
 * Splits one command line into words. TakeWord scans a single word, handling separators and
 * double-quoted sections and capping its length. SplitCommandLine calls TakeWord repeatedly,
 * copies each word into a string, and only then builds the null-terminated pointer list.
 */
#include "platform/command_line.h"

namespace platform {
namespace {

bool IsSeparator(char c) {
  unsigned char code = static_cast<unsigned char>(c);
  // Code 0 is excluded, so the terminating NUL ends the scan rather than being skipped as a
  // separator.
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
  static CommandWord word;  // 4 KiB: kept off the stack
  split.texts.clear();
  const char* cursor = TakeWord(line, word);  // the program's own name, even when empty
  split.texts.emplace_back(word.text, static_cast<std::size_t>(word.length));
  for (;;) {
    cursor = TakeWord(cursor, word);
    if (word.length == 0) break;
    split.texts.emplace_back(word.text, static_cast<std::size_t>(word.length));
  }
  split.words.clear();
  // Pointers are taken only after texts stops growing, since growing the vector can relocate the
  // strings and their characters.
  for (std::string& text : split.texts) split.words.push_back(text.data());
  split.words.push_back(nullptr);
}

}  // namespace platform
