#include "platform/posix/line_editor.h"

#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <sys/stat.h>
#include <termcap.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/posix/cursor_line.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/terminal_guard.h"

namespace platform {
namespace {

constexpr int kHistorySize = 1000;

enum class EditorState { kNotTried, kRunning, kUnavailable };

struct LineEditor {
  EditorState state = EditorState::kNotTried;
  EditLine* editor = nullptr;
  History* history = nullptr;
  int input_fd = -1;
  int output_fd = -1;
  bool prompt_on_screen = false;  // the editor writes where the program's prompts appear
  const char* prompt = "";

  // The line being handed on: its text without the LF, then CR LF unless the data ended on
  // the line.
  const char* line = nullptr;
  std::int32_t text_length = 0;
  std::int32_t total_length = 0;
  std::int32_t handed = 0;

  // The editor draws its prompt when a line starts. The program has already written that
  // text, so the first drawing is held back and dropped when it is exactly the prompt.
  bool holding_first_drawing = false;
  char held[512] = {};
  std::size_t held_count = 0;
  bool modes_noted = false;

  std::mbstate_t shift = {};
  int read_errno = 0;
};

constinit LineEditor g_editor;

void WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd entry{fd, POLLOUT, 0};
        poll(&entry, 1, -1);
        continue;
      }
      return;  // the echo is lost; the typed line itself is not
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// Draws the held first drawing after all, from the start of the line, when it was more or
// other than the prompt already on screen.
void SettleFirstDrawing() {
  LineEditor& e = g_editor;
  if (!e.holding_first_drawing) return;
  e.holding_first_drawing = false;
  std::size_t prompt_length = std::strlen(e.prompt);
  if (e.held_count == prompt_length && std::memcmp(e.held, e.prompt, prompt_length) == 0) return;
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

// Reads one typed character for the editor, in the terminal's own encoding.
int ReadTypedCharacter(EditLine* editor, wchar_t* typed) {
  LineEditor& e = g_editor;
  SettleFirstDrawing();
  if (!e.modes_noted) {
    NoteEditingModes();
    e.modes_noted = true;
  }
  for (;;) {
    // Back from a suspension the shell has left the cursor on a fresh line: draw the line
    // there. After a resize, draw it again from the start of the cursor's row.
    if (TakeResume()) el_set(editor, EL_REFRESH);
    if (TakeResize()) {
      el_resize(editor);
      WriteAll(e.output_fd, "\r", 1);
      el_set(editor, EL_REFRESH);
    }
    if (!WaitForTypedInput(e.input_fd)) continue;
    char byte;
    ssize_t got = read(e.input_fd, &byte, 1);
    if (got == 1) {
      wchar_t character;
      std::size_t used = std::mbrtowc(&character, &byte, 1, &e.shift);
      if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of one character
      if (used == static_cast<std::size_t>(-1)) {
        e.shift = {};
        continue;  // not a character in this encoding
      }
      *typed = used == 0 ? L'\0' : character;
      return 1;
    }
    if (got == 0) return 0;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    e.read_errno = errno;
    return -1;
  }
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
  FILE* output = fopencookie(nullptr, "w", {nullptr, WriteEditorOutput, nullptr, nullptr});
  FILE* errors = fopencookie(nullptr, "w", {nullptr, DiscardEditorOutput, nullptr, nullptr});
  if (output == nullptr || errors == nullptr) return false;
  if (!GuardTerminal(input_fd)) return false;
  e.editor = el_init_fd("tegrix", stdin, output, errors, input_fd, e.output_fd, e.output_fd);
  e.history = history_init();
  if (e.editor == nullptr || e.history == nullptr) return false;
  HistEvent event;
  history(e.history, &event, H_SETSIZE, kHistorySize);
  history(e.history, &event, H_SETUNIQUE, 1);
  el_set(e.editor, EL_EDITOR, "emacs");
  el_set(e.editor, EL_PROMPT, Prompt);
  el_set(e.editor, EL_HIST, history, e.history);
  el_set(e.editor, EL_GETCFN, ReadTypedCharacter);
  el_source(e.editor, nullptr);  // the user's own editrc, if any
  return true;
}

// Adds a typed line to the lines Up and Down walk through; the library drops a repeat of the
// line just before. The copy is made with the C allocator: a C++ string here would bring the
// exception machinery's start-up allocation into every run of the program.
void RememberLine(const char* text, std::int32_t length) {
  char* entry = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
  if (entry == nullptr) return;
  std::memcpy(entry, text, static_cast<std::size_t>(length));
  entry[length] = '\0';
  HistEvent event;
  history(g_editor.history, &event, H_ENTER, entry);
  std::free(entry);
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
  if (TakeResize()) el_resize(e.editor);
  BeginEditing();
  int count = 0;
  const char* line = el_gets(e.editor, &count);
  EndEditing();
  SettleFirstDrawing();
  ForgetCursorLine();
  if (line == nullptr || count <= 0) return false;
  bool ended = line[count - 1] == '\n';
  e.line = line;
  e.text_length = ended ? count - 1 : count;
  e.total_length = ended ? count + 1 : count;
  e.handed = 0;
  if (e.text_length > 0) RememberLine(line, e.text_length);
  return true;
}

}  // namespace

bool LineEditorReady(int input_fd) {
  LineEditor& e = g_editor;
  if (e.state == EditorState::kNotTried) {
    e.state = Start(input_fd) ? EditorState::kRunning : EditorState::kUnavailable;
  }
  return e.state == EditorState::kRunning;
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
