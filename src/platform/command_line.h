// Splitting of a raw command line, as a system that hands the program one line of text
// delivers it, into its words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The longest argument kept; a longer word is cut (see TakeWord).
inline constexpr std::int32_t kMaxArgumentLength = 4096;

struct CommandWord {
  char text[kMaxArgumentLength + 1];  // NUL-terminated
  std::int32_t length;
};

// Takes the word that begins at `line`, writing it into `word`, and returns where the next
// word begins. An empty word (length 0) means the line holds no further word.
//
// - Characters with codes 1 to 32 separate words; bytes of 128 and above are ordinary.
// - A double quote opens a quoted section that runs to the next double quote, or to the end
//   of the line. The quotes are removed, blanks inside stay, and the text before, inside and
//   after the section joins into one word. A backslash is an ordinary character.
// - A pair of double quotes at the very start of a word is dropped with the separators after
//   it, so an empty quoted word is skipped and the next word moves up.
// - Outside a quoted section, a word that has reached kMaxArgumentLength characters ends
//   there; the rest of it begins the next word.
// - Inside a quoted section, characters beyond the kMaxArgumentLength-th are dropped: the
//   section still runs to its closing quote, so its blanks never split the word, and what
//   follows the closing quote continues the word, which is then full and so ends at once.
const char* TakeWord(const char* line, CommandWord& word);

// Every word of `line` in the form getopt_long takes: `words` points into `texts`, the
// program's own name first (empty when the line holds no word), and ends with nullptr. The
// words after the name are the arguments; splitting stops at the first empty word.
struct SplitArguments {
  std::vector<std::string> texts;
  std::vector<char*> words;
  std::int32_t ArgumentCount() const { return static_cast<std::int32_t>(texts.size()) - 1; }
};
void SplitCommandLine(const char* line, SplitArguments& split);

}  // namespace platform
