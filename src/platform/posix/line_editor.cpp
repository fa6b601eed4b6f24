#include "platform/posix/line_editor.h"

#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <sys/stat.h>
#include <termcap.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/posix/cursor_line.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/write_stream.h"

namespace platform {
namespace {

constexpr int kHistorySize = 1000;

enum class EditorState { kNotTried, kRunning, kUnavailable };

struct LineEditor {
  EditorState state = EditorState::kNotTried;
  EditLine* editor = nullptr;
  HistoryW* history = nullptr;
  int input_fd = -1;
  int output_fd = -1;
  FILE* output = nullptr;         // the editor's drawing goes through here
  bool prompt_on_screen = false;  // the editor writes where the program's prompts appear
  const char* prompt = "";

  // The line being handed on, in the bytes that were typed: its text without the LF, then CR
  // LF unless the data ended on the line.
  char* line = nullptr;
  std::size_t line_capacity = 0;
  std::int32_t text_length = 0;
  std::int32_t total_length = 0;
  std::int32_t handed = 0;

  // The editor draws its prompt when a line starts. The program has already written that
  // text, so the first drawing is held back and dropped when it is exactly the prompt.
  bool holding_first_drawing = false;
  char held[512] = {};
  std::size_t held_count = 0;
  bool modes_noted = false;

  // A line the terminal's own line discipline delivers instead (echo off, or text typed
  // ahead); it lasts until a piece ends with its LF.
  bool plain_line = false;

  // Typed bytes become characters in the terminal's encoding; a byte that is not part of one
  // is kept as an escape character (see Escaped), never dropped.
  std::mbstate_t shift = {};
  unsigned char partial[8] = {};
  std::size_t partial_count = 0;
  wchar_t decoded[9] = {};
  std::size_t decoded_count = 0;
  std::size_t decoded_taken = 0;
  int read_errno = 0;
};

constinit LineEditor g_editor;

// A failure loses the echo; the typed line itself is not lost.
void WriteAll(int fd, const char* bytes, std::size_t count) {
  WriteAllRetrying(fd, bytes, count);
}

// The editor's first drawing shows just the prompt: its text, where the editor wraps a prompt
// wider than the window broken by a line end and without the blanks at the end of the row
// (the terminal has wrapped the program's own writing of it at the same place, and the cursor
// stands where the drawing leaves it). So the two are compared without line ends and blanks.
bool IsThePromptAsDrawn(const char* drawing, std::size_t count, const char* prompt) {
  auto shown = [](char c) { return c != '\r' && c != '\n' && c != ' '; };
  for (std::size_t i = 0; i < count; ++i) {
    if (!shown(drawing[i])) continue;
    while (*prompt == ' ') ++prompt;
    if (drawing[i] != *prompt++) return false;
  }
  while (*prompt == ' ') ++prompt;
  return *prompt == '\0';
}

// Draws the held first drawing after all, from the start of the line, when it was more or
// other than the prompt already on screen.
void SettleFirstDrawing() {
  LineEditor& e = g_editor;
  if (!e.holding_first_drawing) return;
  e.holding_first_drawing = false;
  if (IsThePromptAsDrawn(e.held, e.held_count, e.prompt)) return;
  WriteAll(e.output_fd, "\r", 1);
  WriteAll(e.output_fd, e.held, e.held_count);
}

ssize_t WriteEditorOutput(void*, const char* bytes, size_t size) {
  LineEditor& e = g_editor;
  if (e.holding_first_drawing) {
    if (e.held_count + size <= sizeof e.held) {
      std::memcpy(e.held + e.held_count, bytes, size);
      e.held_count += size;
      return static_cast<ssize_t>(size);
    }
    SettleFirstDrawing();
  }
  WriteAll(e.output_fd, bytes, size);
  return static_cast<ssize_t>(size);
}

ssize_t DiscardEditorOutput(void*, const char*, size_t size) {
  return static_cast<ssize_t>(size);
}

char* Prompt(EditLine*) {
  return const_cast<char*>(g_editor.prompt);
}

// Back from a suspension, a question that ended its own line (the final "Press ENTER" one) is
// no longer above the cursor: it is written again there, as the other prompts are redrawn.
void RedrawLineAbove() {
  LineEditor& e = g_editor;
  const char* above = LineAbove();
  if (!e.prompt_on_screen || *e.prompt != '\0' || above == nullptr) return;
  WriteAll(e.output_fd, above, std::strlen(above));
  WriteAll(e.output_fd, "\r\n", 2);
}

// A byte the locale cannot read as (part of) a character still reaches the program as typed:
// it travels through the editor as one of the low surrogates U+DC80 to U+DCFF, which no
// decoded text contains and which the editor inserts like any character (its table of keys
// stops at 255), and is turned back into the byte when the line is handed on.
wchar_t Escaped(unsigned char byte) {
  return static_cast<wchar_t>(0xDC00 + byte);
}

// Appends the bytes of one character of an edited line; a character no byte of the terminal's
// encoding stands for (none was typed) adds nothing.
void AppendCharacter(wchar_t character, char* out, std::size_t& used) {
  if (character >= 0xDC80 && character <= 0xDCFF) {
    out[used++] = static_cast<char>(character - 0xDC00);
    return;
  }
  std::mbstate_t state = {};
  std::size_t count = std::wcrtomb(out + used, character, &state);
  if (count != static_cast<std::size_t>(-1)) used += count;
}

void Queue(wchar_t character) {
  LineEditor& e = g_editor;
  e.decoded[e.decoded_count++] = character;
}

// Decodes one typed byte. A byte that cannot continue the character begun before it ends that
// character as undecodable bytes, and is then read afresh, so that no byte eats the next one.
void Decode(unsigned char byte) {
  LineEditor& e = g_editor;
  for (int attempt = 0; attempt < 2; ++attempt) {
    wchar_t character;
    char as_char = static_cast<char>(byte);
    std::size_t used = std::mbrtowc(&character, &as_char, 1, &e.shift);
    if (used == static_cast<std::size_t>(-2) && e.partial_count < sizeof e.partial) {
      e.partial[e.partial_count++] = byte;
      return;
    }
    if (used != static_cast<std::size_t>(-1) && used != static_cast<std::size_t>(-2)) {
      e.partial_count = 0;
      Queue(used == 0 ? L'\0' : character);
      return;
    }
    e.shift = {};
    for (std::size_t i = 0; i < e.partial_count; ++i) Queue(Escaped(e.partial[i]));
    if (e.partial_count == 0) {
      Queue(Escaped(byte));
      return;
    }
    e.partial_count = 0;
  }
  Queue(Escaped(byte));
}

// Reads one typed character for the editor, in the terminal's own encoding.
int ReadTypedCharacter(EditLine* editor, wchar_t* typed) {
  LineEditor& e = g_editor;
  SettleFirstDrawing();
  if (!e.modes_noted) {
    NoteEditingModes();
    e.modes_noted = true;
  }
  for (;;) {
    if (e.decoded_taken < e.decoded_count) {
      *typed = e.decoded[e.decoded_taken++];
      return 1;
    }
    e.decoded_count = e.decoded_taken = 0;
    // Back from a suspension the shell has left the cursor on a fresh line: draw the line
    // there (with the question above it when the program asked on a line of its own). After a
    // resize, draw it again from the start of the cursor's row.
    if (TakeResume()) {
      RedrawLineAbove();
      el_set(editor, EL_REFRESH);
    }
    if (TakeResize()) {
      el_resize(editor);
      WriteAll(e.output_fd, "\r", 1);
      el_set(editor, EL_REFRESH);
    }
    if (!WaitForTypedInput(e.input_fd)) continue;
    unsigned char byte;
    ssize_t got = read(e.input_fd, &byte, 1);
    if (got == 1) {
      Decode(byte);
      continue;
    }
    if (got == 0) return 0;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    e.read_errno = errno;
    return -1;
  }
}

// Ctrl-V: the next key's byte goes into the line as it is, as the terminal's own line
// discipline takes it; even the keys that would otherwise send a signal (Ctrl-V Ctrl-Z puts
// the byte 26, the end of the data, into the line).
unsigned char InsertQuotedKey(EditLine* editor, int) {
  std::fflush(g_editor.output);  // the line as typed so far is on screen while the key waits
  int byte = ReadLiteralByte(g_editor.input_fd);
  if (byte < 0) return CC_ERROR;
  wchar_t text[2] = {
      byte < 0x80 ? static_cast<wchar_t>(byte) : Escaped(static_cast<unsigned char>(byte)), L'\0'};
  return el_winsertstr(editor, text) == 0 ? CC_REFRESH : CC_ERROR;
}

// Ctrl-D: on an empty line the end of the data, drawing nothing, as at a plain terminal;
// inside a line it deletes the character under the cursor.
unsigned char DeleteOrEnd(EditLine* editor, int) {
  const LineInfoW* line = el_wline(editor);
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_NORM;
  el_cursor(editor, 1);
  el_wdeletestr(editor, 1);
  return CC_REFRESH;
}

bool SameTerminal(int a, int b) {
  struct stat first, second;
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

// The terminal database must know TERM; a dumb terminal cannot move its cursor back.
bool TerminalCanEdit() {
  const char* name = std::getenv("TERM");
  if (name == nullptr || *name == '\0' || std::strcmp(name, "dumb") == 0) return false;
  return tgetent(nullptr, name) == 1;
}

bool Start(int input_fd) {
  LineEditor& e = g_editor;
  if (!TerminalCanEdit()) return false;
  e.input_fd = input_fd;
  // The editor writes to the terminal it reads from: standard output when that is the same
  // terminal (and the program's prompts are then on its cursor line), else the input's own
  // descriptor if it was opened for writing.
  if (SameTerminal(input_fd, STDOUT_FILENO)) {
    e.output_fd = STDOUT_FILENO;
    e.prompt_on_screen = true;
  } else if ((fcntl(input_fd, F_GETFL) & O_ACCMODE) == O_RDWR) {
    e.output_fd = input_fd;
  } else {
    return false;
  }
  std::setlocale(LC_CTYPE, "");
  FILE* output = OpenWriteStream(WriteEditorOutput);
  e.output = output;
  FILE* errors = OpenWriteStream(DiscardEditorOutput);
  if (output == nullptr || errors == nullptr) return false;
  if (!GuardTerminal(input_fd)) return false;
  e.editor = el_init_fd("tegrix", stdin, output, errors, input_fd, e.output_fd, e.output_fd);
  // Starting, the library sets modes of its own on the terminal; until a line is edited the
  // terminal keeps those it had.
  RestoreTerminalModes();
  e.history = history_winit();
  if (e.editor == nullptr || e.history == nullptr) return false;
  HistEventW event;
  history_w(e.history, &event, H_SETSIZE, kHistorySize);
  history_w(e.history, &event, H_SETUNIQUE, 1);
  el_set(e.editor, EL_EDITOR, "emacs");
  el_set(e.editor, EL_PROMPT, Prompt);
  el_wset(e.editor, EL_HIST, history_w, e.history);
  el_set(e.editor, EL_GETCFN, ReadTypedCharacter);
  el_source(e.editor, nullptr);  // the user's own editrc, if any
  // TAB is a blank of the dialogue (a line pasted from a spreadsheet has them), not a request
  // to complete a word; Ctrl-V and Ctrl-D behave as at a plain terminal. Bound after the
  // user's editrc: typed bytes reach the program as typed, whatever it says.
  el_set(e.editor, EL_ADDFN, "tegrix-quoted-insert", "Insert the next key's byte", InsertQuotedKey);
  el_set(e.editor, EL_ADDFN, "tegrix-delete-or-end", "Delete, or end the data on an empty line",
         DeleteOrEnd);
  el_set(e.editor, EL_BIND, "^I", "ed-insert", nullptr);
  el_set(e.editor, EL_BIND, "^V", "tegrix-quoted-insert", nullptr);
  el_set(e.editor, EL_BIND, "^D", "tegrix-delete-or-end", nullptr);
  return true;
}

// Adds a typed line to the lines Up and Down walk through; the library drops a repeat of the
// line just before. The copy is made with the C allocator: a C++ string here would bring the
// exception machinery's start-up allocation into every run of the program.
void RememberLine(const wchar_t* text, std::size_t length) {
  auto* entry = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (entry == nullptr) return;
  std::wmemcpy(entry, text, length);
  entry[length] = L'\0';
  HistEventW event;
  history_w(g_editor.history, &event, H_ENTER, entry);
  std::free(entry);
}

// Turns an edited line back into the bytes typed, in the line buffer; false when memory runs
// out.
bool KeepTypedBytes(const wchar_t* text, std::size_t length) {
  LineEditor& e = g_editor;
  std::size_t needed = length * MB_LEN_MAX + 2;
  if (needed > e.line_capacity) {
    char* larger = static_cast<char*>(std::realloc(e.line, needed));
    if (larger == nullptr) return false;
    e.line = larger;
    e.line_capacity = needed;
  }
  std::size_t used = 0;
  for (std::size_t i = 0; i < length; ++i) AppendCharacter(text[i], e.line, used);
  e.text_length = static_cast<std::int32_t>(used);
  return true;
}

bool EditNextLine() {
  LineEditor& e = g_editor;
  CursorLine on_screen = CurrentCursorLine();
  e.prompt = e.prompt_on_screen ? on_screen.text : "";
  // A cursor line too long to know: the editor starts on a line of its own instead.
  if (e.prompt_on_screen && !on_screen.fits) WriteAll(e.output_fd, "\r\n", 2);
  e.held_count = 0;
  e.holding_first_drawing = true;
  e.modes_noted = false;
  e.read_errno = 0;
  e.shift = {};
  e.partial_count = e.decoded_count = e.decoded_taken = 0;
  if (TakeResize()) el_resize(e.editor);
  BeginEditing();
  int count = 0;
  const wchar_t* line = el_wgets(e.editor, &count);
  EndEditing();
  SettleFirstDrawing();
  ForgetCursorLine();
  if (line == nullptr || count <= 0) return false;
  bool ended = line[count - 1] == L'\n';
  std::size_t length = static_cast<std::size_t>(ended ? count - 1 : count);
  if (!KeepTypedBytes(line, length)) {
    e.read_errno = ENOMEM;
    return false;
  }
  e.total_length = e.text_length + (ended ? 2 : 0);
  e.handed = 0;
  if (length > 0) RememberLine(line, length);
  return true;
}

}  // namespace

bool LineEditorReady(int input_fd) {
  LineEditor& e = g_editor;
  if (e.state == EditorState::kNotTried) {
    // Starting, the library turns the terminal's echo on for a moment, and a key typed then
    // would be shown. With the echo off the terminal's own line discipline reads the line
    // anyway, so the editor starts at the first line read with the echo on.
    if (EchoIsOff(input_fd)) {
      e.plain_line = true;  // a line begun plainly ends plainly
      return false;
    }
    e.state = Start(input_fd) ? EditorState::kRunning : EditorState::kUnavailable;
  }
  return e.state == EditorState::kRunning;
}

bool EditorTakesNextPiece(int input_fd) {
  LineEditor& e = g_editor;
  if (e.handed < e.total_length) return true;
  if (!e.plain_line) {
    bool unseen = TakeTypedWhileEditing();
    e.plain_line = EchoIsOff(input_fd) || (!unseen && TypedAhead(input_fd));
  }
  return !e.plain_line;
}

void NotePlainPiece(const unsigned char* buffer, FetchResult piece) {
  if (piece.count > 0 && piece.error == 0 && buffer[piece.count - 1] != '\n') return;
  g_editor.plain_line = false;
  ForgetCursorLine();
}

FetchResult ReadEditedLine(unsigned char* buffer, std::int32_t capacity) {
  LineEditor& e = g_editor;
  if (e.handed == e.total_length && !EditNextLine()) {
    if (e.read_errno != 0) return {0, ErrorNumberFromErrno(e.read_errno)};
    return {0, 0};
  }
  std::int32_t count = 0;
  while (count < capacity && e.handed < e.total_length) {
    std::int32_t at = e.handed++;
    if (at < e.text_length) {
      buffer[count++] = static_cast<unsigned char>(e.line[at]);
    } else {
      buffer[count++] = at == e.text_length ? '\r' : '\n';
    }
  }
  return {count, 0};
}

}  // namespace platform
