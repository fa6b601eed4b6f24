// tegrix on a pseudo-terminal, typed at as a person types: each line goes in only once the
// prompt for it is on screen, so a prompt left waiting in the output buffer shows up here as a
// program that never asks. With a TERM the terminal database knows, lines are edited before
// ENTER hands them on; without one the terminal's own line discipline collects them as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "e2e/expectations.h"
#include "e2e/runner_needs.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kMoment = std::chrono::milliseconds(50);
// How long a pressed key may take to show before the next one comes; some keys show nothing.
constexpr auto kKeyAnswer = std::chrono::seconds(1);

// Keys as a terminal in its usual mode sends them.
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kDelete = "\x1b[3~";
const std::string kBackspace = "\x7f";
const std::string kCtrlA = "\x01";
const std::string kCtrlC = "\x03";
const std::string kCtrlD = "\x04";
const std::string kCtrlE = "\x05";
const std::string kCtrlK = "\x0b";
const std::string kCtrlU = "\x15";
const std::string kCtrlV = "\x16";
const std::string kCtrlW = "\x17";
const std::string kCtrlZ = "\x1a";
const std::string kTab = "\t";
const std::string kEnter = "\r";

// What a terminal shows for the bytes written to it, row by row, up to the cursor (the cursor's
// row is cut at the cursor). Knows the controls the program, the line editor and a console
// emit here: CR, LF, BS, and CSI sequences moving the cursor along its row (C, D, G), clearing
// to the end of the row (K), deleting or inserting characters (P, @); other CSI sequences, such
// as showing and hiding the cursor, change nothing that is shown.
std::vector<std::string> Rendered(const std::string& bytes) {
  std::vector<std::string> rows(1);
  std::size_t row = 0;
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    std::string& line = rows[row];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      if (++row == rows.size()) rows.emplace_back();
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < '@' || bytes[end] > '~')) ++end;
      if (end == bytes.size()) break;
      std::string parameter = bytes.substr(i + 2, end - i - 2);
      std::size_t n = parameter.empty() || parameter[0] == '?' ? 1 : std::stoul(parameter);
      if (n == 0) n = 1;
      switch (bytes[end]) {
        case 'C':
          column += n;
          break;
        case 'D':
          column = column > n ? column - n : 0;
          break;
        case 'G':
          column = n - 1;
          break;
        case 'K':
          if (line.size() > column) line.resize(column);
          break;
        case 'P':
          if (line.size() > column) line.erase(column, n);
          break;
        case '@':
          if (line.size() > column) line.insert(column, n, ' ');
          break;
        default:
          break;
      }
      i = end;
    } else if (static_cast<unsigned char>(c) >= ' ') {
      if (line.size() <= column) line.resize(column + 1, ' ');
      line[column++] = c;
    }
  }
  std::string& last = rows[row];
  last.resize(column, ' ');
  rows.resize(row + 1);
  return rows;
}

// Every process whose controlling terminal is `device`, one line each: its id, name and state,
// what it waits in, and its signals pending, blocked, ignored and caught (hexadecimal masks),
// so that a failure shows where the program stood.
std::string ProcessesOn(dev_t device) {
  // The kernel's encoding of a terminal's device number in /proc/PID/stat.
  unsigned long wanted =
      (minor(device) & 0xffu) | (major(device) << 8) | ((minor(device) & ~0xffu) << 12);
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file(entry.path() / "stat");
    std::string stat{std::istreambuf_iterator<char>(stat_file), std::istreambuf_iterator<char>()};
    std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 2));
    std::string state, parent, group, session;
    unsigned long terminal = 0;
    fields >> state >> parent >> group >> session >> terminal;
    if (terminal != wanted) continue;
    std::size_t name_start = stat.find('(');
    text += "  " + pid + " " + stat.substr(name_start, name_end - name_start + 1) + " " + state +
            ", group " + group;
    std::ifstream wait_channel(entry.path() / "wchan");
    std::string channel;
    std::getline(wait_channel, channel);
    text += ", waits in " + (channel.empty() ? std::string("-") : channel);
    std::ifstream status(entry.path() / "status");
    for (std::string line; std::getline(status, line);) {
      std::size_t colon = line.find(':');
      std::string key = line.substr(0, colon);
      if (colon == std::string::npos || (key != "SigPnd" && key != "ShdPnd" && key != "SigBlk" &&
                                         key != "SigIgn" && key != "SigCgt")) {
        continue;
      }
      std::size_t value = line.find_first_not_of(" \t", colon + 1);
      text += ", " + key + " " + (value == std::string::npos ? "" : line.substr(value));
    }
    text += "\n";
  }
  return text;
}

struct TerminalSetup {
  const char* term = "xterm";     // nullptr: TERM unset
  bool output_processing = true;  // LF shown as CR LF, as a terminal normally has it
  unsigned short columns = 80;
  bool under_shell = false;      // an interactive bash with job control starts in its place
  bool edited = true;            // the program is expected to edit lines: TERM names a terminal
  bool echo = true;              // the terminal echoes typed keys (stty -echo turns it off)
  const char* locale = nullptr;  // LC_ALL for the program; nullptr: no locale set at all
  std::string output_file;       // standard output goes to this file instead of the terminal
  std::vector<int> ignored;      // signals the program inherits ignored
  std::vector<std::string> arguments;  // the program's command-line arguments
  std::string typed_ahead;             // keys typed before the program starts
};

struct Ending {
  int status = -1;  // exit status; -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it
};

class Terminal {
 public:
  // Starts the program on a new pseudo-terminal set up as `setup` says, lines collected and
  // echoed, and with no editrc of the user's.
  explicit Terminal(const TerminalSetup& setup) : editing_(setup.edited) {
    std::vector<std::string> words = CommandLine(setup.arguments);
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = setup.columns;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    termios settings;
    tcgetattr(slave, &settings);
    if (setup.output_processing) {
      settings.c_oflag |= OPOST | ONLCR;
    } else {
      settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    }
    if (!setup.echo) settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(slave, TCSANOW, &settings);
    struct stat slave_file;
    if (fstat(slave, &slave_file) == 0) device_ = slave_file.st_rdev;
    tcgetattr(master_, &before_);
    if (!setup.typed_ahead.empty()) Type(setup.typed_ahead);
    child_ = fork();
    if (child_ == 0) {
      close(master_);
      if (login_tty(slave) != 0) _exit(126);
      if (setup.term != nullptr) {
        setenv("TERM", setup.term, 1);
      } else {
        unsetenv("TERM");
      }
      setenv("EDITRC", "/dev/null", 1);
      for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
      if (setup.locale != nullptr) setenv("LC_ALL", setup.locale, 1);
      if (!setup.output_file.empty()) {
        int file = open(setup.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(126);
        close(file);
      }
      if (setup.under_shell) {
        setenv("PS1", "$ ", 1);
        StartAsForegroundJob({"bash", "--norc", "--noprofile", "-i"});
      }
      StartAsForegroundJob(words, setup.ignored);
    }
    close(slave);
  }

  ~Terminal() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return child_ > 0; }
  const std::string& screen() const { return screen_; }
  bool EndsWith(const std::string& text) const {
    return screen_.size() >= text.size() &&
           screen_.compare(screen_.size() - text.size(), text.size(), text) == 0;
  }
  const termios& modes_before() const { return before_; }
  // For a failure: the terminal's line modes and the end of the screen, escaped on one line
  // (what a waiting step missed is usually there), then the whole screen.
  std::string Diagnosis() const {
    tcflag_t local = modes().c_lflag;
    std::string text = std::string("modes: ICANON ") + ((local & ICANON) ? "on" : "off") +
                       ", ECHO " + ((local & ECHO) ? "on" : "off") + "; the screen ends: \"";
    constexpr std::size_t kTail = 240;
    std::size_t from = screen_.size() > kTail ? screen_.size() - kTail : 0;
    for (std::size_t i = from; i < screen_.size(); ++i) {
      auto byte = static_cast<unsigned char>(screen_[i]);
      if (byte >= ' ' && byte < 127 && byte != '\\') {
        text += static_cast<char>(byte);
      } else {
        static const char kHex[] = "0123456789abcdef";
        text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
      }
    }
    return text + "\"\nthe processes on the terminal:\n" + ProcessesOn(device_) +
           "the whole screen:\n" + screen_;
  }
  termios modes() const {
    termios now;
    tcgetattr(master_, &now);
    return now;
  }

  // Reads the screen until it ends with `text`, as it does when the program has shown it and
  // waits; with an editor, until the editor has the terminal as well, so that keys typed next
  // reach it and not the line discipline. False when that does not happen in time.
  bool WaitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!EndsWith(text)) {
      if (!ReadSome(deadline)) return false;
    }
    return WaitForEditor(deadline);
  }

  // As WaitFor, but for the text as the terminal shows it: the rendered rows end with `rows`,
  // the last of them being the cursor's row up to the cursor.
  bool WaitForShown(const std::vector<std::string>& rows) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ShowsAtCursor(rows)) {
      if (!ReadSome(deadline)) return false;
    }
    return WaitForEditor(deadline);
  }

  // Waits until the program reads a key with the terminal's signal keys off, as it does for
  // the key after Ctrl-V.
  bool WaitForLiteralKey() const {
    return WaitForModesOff(ISIG, std::chrono::steady_clock::now() + kPatience);
  }

  // Types each key once the screen has answered the one before, as a person's keys come; a key
  // that shows nothing is followed by the next after a short while.
  void Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      std::size_t seen = screen_.size();
      Type(key);
      auto deadline = std::chrono::steady_clock::now() + kKeyAnswer;
      while (screen_.size() == seen && ReadSome(deadline)) {
      }
    }
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  void Send(int signal_number) { kill(child_, signal_number); }

  // Turns the terminal's echo on, as "stty echo" from a harness that is done; from then on the
  // program is expected to edit lines.
  void TurnEchoOn() {
    termios now = modes();
    now.c_lflag |= ECHO;
    tcsetattr(master_, TCSANOW, &now);
    editing_ = true;
  }

  // Gives the window a new width; the system tells the program with SIGWINCH.
  void Resize(unsigned short columns) {
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = columns;
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Reads the rest of the screen until the program has gone, and tells how it ended. The
  // terminal may outlive the program (a helper process of an emulator can hold it open), so
  // the program's end is taken from its exit, and what it wrote is then read to the last byte.
  Ending Finish() {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    Ending ending;
    int status = 0;
    for (;;) {
      pid_t done = waitpid(child_, &status, WNOHANG);
      if (done == child_) break;
      if (std::chrono::steady_clock::now() >= deadline) return ending;
      auto moment = std::min(deadline, std::chrono::steady_clock::now() + kMoment);
      while (ReadSome(moment)) {
      }
    }
    ended_ = true;
    while (ReadSome(std::chrono::steady_clock::now() + kMoment)) {
    }
    if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
    return ending;
  }

 private:
  // The editor's modes collect no lines and echo nothing; either alone is not yet the editor.
  bool WaitForEditor(std::chrono::steady_clock::time_point deadline) const {
    return !editing_ || WaitForModesOff(ICANON | ECHO, deadline);
  }

  bool WaitForModesOff(tcflag_t local_modes, std::chrono::steady_clock::time_point deadline) const {
    while ((modes().c_lflag & local_modes) != 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  bool ShowsAtCursor(const std::vector<std::string>& rows) const {
    std::vector<std::string> shown = Rendered(screen_);
    return shown.size() >= rows.size() &&
           std::equal(rows.begin(), rows.end(), shown.end() - static_cast<long>(rows.size()));
  }

  // One read of what the terminal shows; false at the deadline or once the program has gone
  // (the terminal reports EIO when its last user has closed it).
  bool ReadSome(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd entry{master_, POLLIN, 0};
      int ready = poll(&entry, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buffer[4096];
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      screen_.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
  }

  bool editing_;
  int master_ = -1;
  dev_t device_ = 0;
  pid_t child_ = -1;
  bool ended_ = false;
  termios before_ = {};
  std::string screen_;
};

struct Step {
  std::string awaited;  // what the screen must end with before the keys are typed
  std::string typed;
};

// Types each step's keys once its text is on screen; false (with the screen in the failure)
// when a text never comes.
void Play(Terminal& terminal, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    ASSERT_TRUE(terminal.WaitFor(step.awaited))
        << "not on screen: \"" << step.awaited << "\"; " << terminal.Diagnosis();
    terminal.Type(step.typed);
  }
}

// Program output as a terminal with output processing shows it: each LF after a CR.
std::string Shown(const std::string& written) {
  std::string shown;
  for (char c : written) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

// The first line of some output, without its CR LF: a row as the terminal shows it.
std::string Row(const std::string& line) {
  return line.substr(0, line.find("\r\n"));
}

// A whole session: a triangle, no second polygon, ENTER at the end.
std::vector<Step> TriangleSession(const std::string& enter, bool output_processing) {
  return {
      {Prompt(1), "V 0 0" + enter}, {Prompt(2), "V 4 0" + enter},
      {Prompt(3), "V 4 3" + enter}, {Prompt(4), "C" + enter},
      {kQuestion, "n" + enter},     {output_processing ? Shown(kExitPrompt) : kExitPrompt, enter},
  };
}

// Without an editor (TERM unset, dumb or unknown) the terminal collects and echoes typed lines
// itself. Output processing is off here, so the screen holds the program's bytes exactly as
// written.
class PlainTerminal : public testing::TestWithParam<const char*> {};

TEGRIX_CASES_NEED("*/PlainTerminal.*", Need::kPosixTerminal);
TEST_P(PlainTerminal, EveryPromptShowsBeforeTheProgramWaitsAndEnterEndsIt) {
  Terminal terminal({.term = GetParam(), .output_processing = false, .edited = false});
  ASSERT_TRUE(terminal.started());
  Play(terminal, TriangleSession("\n", false));
  EXPECT_EQ(terminal.Finish().status, 0);
  // The terminal echoes each typed line, LF and all, where it was typed.
  EXPECT_EQ(terminal.screen(),
            kTitle + HelpScreen() + Prompt(1) + "V 0 0\n" + Echo(1, "0.000", "0.000") + Prompt(2) +
                "V 4 0\n" + Echo(2, "4.000", "0.000") + Prompt(3) + "V 4 3\n" +
                Echo(3, "4.000", "3.000") + Prompt(4) + "C\n" + "\r\n" + AreaReport(3, "6.000") +
                kQuestion + "n\n" + ClosingNotice() + kExitPrompt + "\n");
}

// The arrow keys reach the dialogue as the bytes they send: no editing without an editor.
TEST_P(PlainTerminal, ArrowKeysAreTypedCharacters) {
  Terminal terminal({.term = GetParam(), .output_processing = false, .edited = false});
  ASSERT_TRUE(terminal.started());
  Play(terminal, {{Prompt(1), "V 4 0" + kLeft + kLeft + "0\n"}});
  ASSERT_TRUE(terminal.WaitFor(Echo(1, "4.000", "0.000") + Prompt(2))) << terminal.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(WithoutEditor, PlainTerminal,
                         testing::Values(nullptr, "dumb", "no-such-terminal-kind"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           if (info.param == nullptr) return std::string("Unset");
                           return std::string(info.param[0] == 'd' ? "Dumb" : "Unknown");
                         });

struct ScreenCase : test_cases::Named {
  std::vector<Step> steps;
  unsigned short columns = 80;
  bool echo = true;
};

class SameScreen : public testing::TestWithParam<ScreenCase> {};

// Typed plainly, the edited session shows the same screen, byte for byte, as the same session
// typed at the terminal's own line discipline (TERM=dumb), and ends the same way.
TEGRIX_CASES_NEED("*/SameScreen.*", Need::kLineEditor);
TEST_P(SameScreen, AsThePlainTerminal) {
  const ScreenCase& row = GetParam();
  std::string screens[2];
  Ending endings[2];
  const char* terms[2] = {"xterm", "dumb"};
  for (int i = 0; i < 2; ++i) {
    Terminal terminal(
        {.term = terms[i], .columns = row.columns, .edited = i == 0 && row.echo, .echo = row.echo});
    ASSERT_TRUE(terminal.started());
    Play(terminal, row.steps);
    endings[i] = terminal.Finish();
    screens[i] = terminal.screen();
  }
  EXPECT_EQ(endings[0].status, 0);
  EXPECT_EQ(endings[1].status, 0);
  EXPECT_EQ(screens[0], screens[1]);
  EXPECT_EQ(screens[0].substr(0, Shown(kTitle).size()), Shown(kTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Edited, SameScreen,
    testing::Values(
        ScreenCase{"PlainlyTypedSession", TriangleSession(kEnter, true)},
        // A prompt wider than the window is drawn once, by the program.
        ScreenCase{"WindowNarrowerThanAPrompt", TriangleSession(kEnter, true), 15},
        // With the terminal's echo off (harnesses do this) the editor draws nothing either.
        ScreenCase{"EchoOff", TriangleSession(kEnter, true), 80, false},
        // Ctrl-D on an empty line ends the data and draws nothing, at a vertex prompt...
        ScreenCase{"CtrlDAtAVertexPrompt", {{Prompt(1), "V 1 1" + kEnter}, {Prompt(2), kCtrlD}}},
        // ...and at the final prompt.
        ScreenCase{
            "CtrlDAtTheExitPrompt",
            {{Prompt(1), "Q" + kEnter}, {kQuestion, "n" + kEnter}, {Shown(kExitPrompt), kCtrlD}}}),
    CaseName());

// Lines typed before the program asks for them (here all of them, before it starts)
// are shown once, where the terminal echoed them, and reach the dialogue as typed.
TEGRIX_CASES_NEED("EditedTerminal.*", Need::kLineEditor);
TEST(EditedTerminal, TextTypedAheadShowsOnce) {
  std::string typed;
  for (const char* line : {"V 0 0", "V 4 0", "V 4 3", "C", "n", ""}) typed += line + kEnter;
  Terminal terminal({.typed_ahead = typed});
  ASSERT_TRUE(terminal.started());
  EXPECT_EQ(terminal.Finish().status, 0) << terminal.Diagnosis();
  const std::string& screen = terminal.screen();
  for (const char* line : {"V 0 0", "V 4 0", "V 4 3"}) {
    std::size_t first = screen.find(line);
    EXPECT_NE(first, std::string::npos) << line << " not shown; " << terminal.Diagnosis();
    EXPECT_EQ(screen.find(line, first + 1), std::string::npos)
        << line << " shown twice; " << terminal.Diagnosis();
  }
  EXPECT_NE(screen.find(Shown(AreaReport(3, "6.000"))), std::string::npos) << screen;
}

// A program started with the echo off reads plainly, and its editor starts with the first
// line read after the echo is back: here the third, since the second was already being read.
TEST(EditedTerminal, EditorStartsOnceTheEchoIsTurnedOn) {
  Terminal terminal({.edited = false, .echo = false});
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor(Prompt(1)));
  terminal.Type("V 1 1" + kEnter);
  ASSERT_TRUE(terminal.WaitFor(Shown(Echo(1, "1.000", "1.000")) + Prompt(2)))
      << terminal.Diagnosis();
  terminal.TurnEchoOn();
  terminal.Type("V 2 2" + kEnter);
  ASSERT_TRUE(terminal.WaitFor("V 2 2\r\n" + Shown(Echo(2, "2.000", "2.000")) + Prompt(3)))
      << terminal.Diagnosis();
  // Left then a blank: only an editor makes "V 40" into "V 4 0".
  terminal.Type("V 40" + kLeft + " " + kEnter);
  ASSERT_TRUE(terminal.WaitFor(Shown(Echo(3, "4.000", "0.000")) + Prompt(4)))
      << terminal.Diagnosis();
  terminal.Type("Q" + kEnter);
  ASSERT_TRUE(terminal.WaitFor(kQuestion)) << terminal.Diagnosis();
  terminal.Type("n" + kEnter);
  ASSERT_TRUE(terminal.WaitFor(Shown(kExitPrompt))) << terminal.Diagnosis();
  terminal.Type(kEnter);
  EXPECT_EQ(terminal.Finish().status, 0) << terminal.Diagnosis();
}

// Ctrl-Z where nothing can stop the program (it leads its own session, with no shell to
// take the terminal back): the line goes on being edited, each key shown once.
TEST(EditedTerminal, CtrlZWithoutJobControlLeavesTheLineAsItWas) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  Play(terminal, {{Prompt(1), "V 1"}});
  ASSERT_TRUE(terminal.WaitFor("V 1"));
  terminal.Press({kCtrlZ, " 2", kEnter});
  EXPECT_TRUE(
      terminal.WaitForShown({Prompt(1) + "V 1 2", Row(Echo(1, "1.000", "2.000")), Prompt(2)}))
      << terminal.Diagnosis();
}

// Standard input a terminal, standard output a file (tegrix > out.txt, tegrix | tee log): the
// file gets exactly the bytes of a run with piped input, and the terminal shows what is typed.
class OutputToFile : public testing::TestWithParam<const char*> {};

TEGRIX_CASES_NEED("*/OutputToFile.*", Need::kPosixTerminal);
TEGRIX_CASES_NEED("*/OutputToFile.*/Edited", Need::kLineEditor);
TEST_P(OutputToFile, GetsThePipedRunsBytesWhileTheScreenShowsTheTyping) {
  char path[] = "/tmp/tegrix-output-XXXXXX";
  int file = mkstemp(path);
  ASSERT_GE(file, 0);
  close(file);
  bool edited = std::string(GetParam()) != "dumb";
  const std::vector<std::string> lines = {"V 0 0", "V 4 0", "V 4 3", "C", "n", ""};
  {
    Terminal terminal({.term = GetParam(), .edited = edited, .output_file = path});
    ASSERT_TRUE(terminal.started());
    for (const std::string& line : lines) {
      ASSERT_TRUE(terminal.WaitFor("")) << terminal.Diagnosis();
      terminal.Press({line + kEnter});
    }
    EXPECT_EQ(terminal.Finish().status, 0) << terminal.Diagnosis();
    for (const char* line : {"V 0 0", "V 4 0", "V 4 3"}) {
      EXPECT_NE(terminal.screen().find(line), std::string::npos) << terminal.Diagnosis();
    }
  }
  std::ifstream written(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  unlink(path);
  Result piped = Execute({.input = Lines(lines)});
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(bytes, piped.output);
}

INSTANTIATE_TEST_SUITE_P(StandardInputOnly, OutputToFile, testing::Values("xterm", "dumb"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == 'd' ? "Dumb" : "Edited");
                         });

// A resized window gets the line drawn again in place, from the start of the cursor's row,
// and typing goes on where it was.
TEST(EditedTerminal, ResizedWindowRedrawsTheLine) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  Play(terminal, {{Prompt(1), "V 3 4" + kLeft}});
  ASSERT_TRUE(terminal.WaitFor("\b"));
  terminal.Resize(60);
  std::string redrawn = Prompt(1) + "V 3 4\b";
  EXPECT_TRUE(terminal.WaitFor(redrawn.insert(0, 1, '\r'))) << terminal.Diagnosis();
  terminal.Type("5" + kEnter);
  EXPECT_TRUE(terminal.WaitFor(Shown(Echo(1, "3.000", "54.000")) + Prompt(2)))
      << terminal.Diagnosis();
}

// Ctrl-Z stops the program with the terminal back in the shell's hands; fg brings the prompt
// and the line being typed back on screen, and typing goes on where it stopped.
TEST(EditedTerminal, CtrlZAndFgContinueTheLine) {
  Terminal terminal({.under_shell = true});
  ASSERT_TRUE(terminal.started());
  std::string command;
  for (const std::string& word : CommandLine({})) command += "'" + word + "' ";
  Play(terminal, {{"$ ", command + kEnter}, {Prompt(1), "V 1"}, {"V 1", "\x1a"}});
  ASSERT_TRUE(terminal.WaitFor("$ ")) << terminal.Diagnosis();
  terminal.Type("fg" + kEnter);
  ASSERT_TRUE(terminal.WaitFor(Prompt(1) + "V 1")) << terminal.Diagnosis();
  terminal.Type(" 2" + kEnter);
  EXPECT_TRUE(terminal.WaitFor(Shown(Echo(1, "1.000", "2.000")) + Prompt(2)))
      << terminal.Diagnosis();
  // At the final prompt, which ends its own line, fg shows the prompt again too.
  Play(terminal, {{Prompt(2), "Q" + kEnter}, {kQuestion, "n" + kEnter}});
  Play(terminal, {{Shown(kExitPrompt), kCtrlZ}, {"$ ", "fg" + kEnter}});
  ASSERT_TRUE(terminal.WaitFor(Shown(kExitPrompt))) << terminal.Diagnosis();
  terminal.Type(kEnter);
  ASSERT_TRUE(terminal.WaitFor("$ ")) << terminal.Diagnosis();
  terminal.Type("exit $?" + kEnter);
  EXPECT_EQ(terminal.Finish().status, 0);
}

// A SIGFPE that another process sends is no floating-point fault of the program: it ends by
// that signal, as any program would, and writes nothing more (no stop report), the editor
// waiting for a line included.
TEGRIX_CASES_NEED("EditedTerminal.SigfpeSentByAnotherProcessEndsTheWaitingProgramByThatSignal",
                  Need::kSilentSignalEnd);
TEST(EditedTerminal, SigfpeSentByAnotherProcessEndsTheWaitingProgramByThatSignal) {
  Terminal terminal({.output_processing = false});
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor(Prompt(1))) << terminal.Diagnosis();
  terminal.Send(SIGFPE);
  Ending ending = terminal.Finish();
  EXPECT_EQ(ending.status, -1);
  EXPECT_EQ(ending.signal, SIGFPE);
  EXPECT_EQ(terminal.screen(), kTitle + HelpScreen() + Prompt(1));
}

// Signals that do not end the program, sent while a line is typed, leave the line as it was:
// SIGPIPE and SIGXFSZ, which it ignores itself (a write they would interrupt fails with its
// error number instead), and SIGHUP and SIGINT when it inherited them ignored (nohup, a
// script's background job), which it keeps ignoring.
TEST(EditedTerminal, SignalsTheProgramIgnoresLeaveTheLineBeingTyped) {
  const std::vector<std::pair<int, bool>> cases = {
      {SIGPIPE, false}, {SIGXFSZ, false}, {SIGHUP, true}, {SIGINT, true}};
  for (const auto& [signal_number, inherited] : cases) {
    TerminalSetup setup;
    if (inherited) setup.ignored = {signal_number};
    Terminal terminal(setup);
    ASSERT_TRUE(terminal.started());
    Play(terminal, {{Prompt(1), "V 1"}});
    ASSERT_TRUE(terminal.WaitFor("V 1"));
    terminal.Send(signal_number);
    terminal.Type(" 2" + kEnter);
    EXPECT_TRUE(
        terminal.WaitForShown({Prompt(1) + "V 1 2", Row(Echo(1, "1.000", "2.000")), Prompt(2)}))
        << "signal " << signal_number << ", the screen:\n"
        << terminal.Diagnosis();
  }
}

struct KeystrokeCase : test_cases::Named {
  std::vector<Step> steps;
  std::string echoed;  // what the dialogue writes after the last line
  unsigned short columns = 80;
};

class Keystrokes : public testing::TestWithParam<KeystrokeCase> {};

TEGRIX_CASES_NEED("*/Keystrokes.*", Need::kLineEditor);
TEST_P(Keystrokes, EditedLineReachesTheDialogue) {
  const KeystrokeCase& row = GetParam();
  Terminal terminal({.columns = row.columns});
  ASSERT_TRUE(terminal.started());
  Play(terminal, row.steps);
  EXPECT_TRUE(terminal.WaitFor(row.echoed)) << "the screen:\n" << terminal.Diagnosis();
}

// The echo line of vertex n and the prompt for the next one.
std::string Accepted(int n, const std::string& x, const std::string& y) {
  return Shown(Echo(n, x, y)) + Prompt(n + 1);
}

const std::string kLongLine = "V" + std::string(995, ' ') + "7 8";  // 999 characters

INSTANTIATE_TEST_SUITE_P(
    Table, Keystrokes,
    testing::Values(
        KeystrokeCase{"LeftAndRightThenInsert",
                      {{Prompt(1), "V 4 0" + kLeft + kLeft + kLeft + kRight + "0" + kEnter}},
                      Accepted(1, "40.000", "0.000")},
        KeystrokeCase{"HomeDeleteEnd",
                      {{Prompt(1), "X 1 2" + kHome + kDelete + "V" + kEnd + "4" + kEnter}},
                      Accepted(1, "1.000", "24.000")},
        KeystrokeCase{"CtrlAAndCtrlE",
                      {{Prompt(1), "1 2" + kCtrlA + "V " + kCtrlE + "3" + kEnter}},
                      Accepted(1, "1.000", "23.000")},
        KeystrokeCase{
            "BackspaceInsideTheLine",
            {{Prompt(1), "V 12 3" + kCtrlA + kRight + kRight + kRight + kBackspace + kEnter}},
            Accepted(1, "2.000", "3.000")},
        KeystrokeCase{"DeleteInsideTheLine",
                      {{Prompt(1), "V 1 27" + kLeft + kLeft + kDelete + kEnter}},
                      Accepted(1, "1.000", "7.000")},
        KeystrokeCase{"CtrlUClearsTheLine",
                      {{Prompt(1), "V 9 9" + kCtrlU + "V 5 6" + kEnter}},
                      Accepted(1, "5.000", "6.000")},
        KeystrokeCase{"CtrlKCutsToTheEnd",
                      {{Prompt(1), "V 1 23" + kLeft + kCtrlK + kEnter}},
                      Accepted(1, "1.000", "2.000")},
        KeystrokeCase{"CtrlWDeletesWords",
                      {{Prompt(1), "V 1 2 3" + kCtrlW + kCtrlW + "4" + kEnter}},
                      Accepted(1, "1.000", "4.000")},
        KeystrokeCase{"UpRecallsTheLineTwoBack",
                      {{Prompt(1), "V 1 1" + kEnter},
                       {Prompt(2), "V 2 2" + kEnter},
                       {Prompt(3), kUp + kUp + kEnter}},
                      Accepted(3, "1.000", "1.000")},
        KeystrokeCase{
            "UpThenDownReturnsToTheLineBeingTyped",
            {{Prompt(1), "V 1 1" + kEnter}, {Prompt(2), "V 5" + kUp + kDown + " 6" + kEnter}},
            Accepted(2, "5.000", "6.000")},
        KeystrokeCase{"ImmediateRepeatIsRecalledOnce",
                      {{Prompt(1), "V 1 1" + kEnter},
                       {Prompt(2), "V 2 2" + kEnter},
                       {Prompt(3), "V 2 2" + kEnter},
                       {Prompt(4), kUp + kUp + kEnter}},
                      Accepted(4, "1.000", "1.000")},
        // The empty line is refused at once; only the two lines with text are recalled.
        KeystrokeCase{"EmptyLineIsNotRecalled",
                      {{Prompt(1), "V 1 1" + kEnter},
                       {Prompt(2), kEnter},
                       {Shown(kStartWith) + Prompt(2), "V 7 7" + kEnter},
                       {Prompt(3), kUp + kUp + kEnter}},
                      Accepted(3, "1.000", "1.000")},
        // TAB is a blank of the dialogue, as in a line pasted from a spreadsheet.
        KeystrokeCase{"TabsAreBlanks",
                      {{Prompt(1), "V" + kTab + "1" + kTab + "2" + kEnter}},
                      Accepted(1, "1.000", "2.000")},
        // Ctrl-D inside a line deletes the character under the cursor.
        KeystrokeCase{"CtrlDInsideTheLineDeletes",
                      {{Prompt(1), "V 1 23" + kLeft + kLeft + kCtrlD + kEnter}},
                      Accepted(1, "1.000", "3.000")},
        // 1,000 characters on a window of 40 columns, mended near the end.
        KeystrokeCase{"LineLongerThanTheWindow",
                      {{Prompt(1), kLongLine + kLeft + kLeft + "9" + kEnter}},
                      Accepted(1, "79.000", "8.000"),
                      40}),
    CaseName());

// Every typed byte reaches the dialogue as typed, as through a pipe, whatever the locale: in
// the C locale (no locale set, as under cron or a bare ssh) a byte above 127 is no character at
// all, in a UTF-8 one a byte may be no part of a character; neither is dropped or eats the next.
struct TypedBytesCase : test_cases::Named {
  const char* locale;  // nullptr: none set
  std::vector<Step> steps;
  std::string shown;  // what the screen then ends with ("" for nothing to wait for)
  int status = -1;    // the exit status that follows; -1 when the program goes on waiting
};

class TypedBytes : public testing::TestWithParam<TypedBytesCase> {};

TEGRIX_CASES_NEED("*/TypedBytes.*", Need::kLineEditor);
TEST_P(TypedBytes, ReachTheDialogueAsTyped) {
  const TypedBytesCase& row = GetParam();
  Terminal terminal({.locale = row.locale});
  ASSERT_TRUE(terminal.started());
  Play(terminal, row.steps);
  if (!row.shown.empty()) {
    EXPECT_TRUE(terminal.WaitFor(row.shown)) << terminal.Diagnosis();
  }
  if (row.status >= 0) {
    EXPECT_EQ(terminal.Finish().status, row.status) << terminal.Diagnosis();
  }
}

// A line of one byte that is not a command is refused, as any such line is; the next line is
// then taken for itself (an empty line would have swallowed it).
std::vector<Step> LoneByteThenVertex(const std::string& byte) {
  return {{Prompt(1), byte + kEnter}, {Shown(kStartWith) + Prompt(1), "V 1 2" + kEnter}};
}

const char* const kUtf8 = "C.UTF-8";

// A byte that breaks a number is refused as a typo, and the vertex is typed again.
std::vector<Step> TypoThenVertex(const std::string& typo) {
  return {{Prompt(1), "V 1" + typo + " 2" + kEnter},
          {Shown(kNotANumber) + Prompt(1), "V 1 2" + kEnter}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedBytes,
    testing::Values(TypedBytesCase{"ByteInANumberIsATypoInTheCLocale", nullptr,
                                   TypoThenVertex("\xC4"), Accepted(1, "1.000", "2.000")},
                    TypedBytesCase{"NonUtf8ByteInANumberIsATypoInUtf8", kUtf8,
                                   TypoThenVertex("\xC4"), Accepted(1, "1.000", "2.000")},
                    TypedBytesCase{"Byte233AloneInTheCLocale", nullptr, LoneByteThenVertex("\xE9"),
                                   Accepted(1, "1.000", "2.000")},
                    TypedBytesCase{"Byte233AloneInUtf8", kUtf8, LoneByteThenVertex("\xE9"),
                                   Accepted(1, "1.000", "2.000")},
                    TypedBytesCase{"Utf8LetterInANumberIsATypoInUtf8", kUtf8,
                                   TypoThenVertex("\xC3\xA9"), Accepted(1, "1.000", "2.000")},
                    TypedBytesCase{"Utf8LetterInANumberIsATypoInTheCLocale", nullptr,
                                   TypoThenVertex("\xC3\xA9"), Accepted(1, "1.000", "2.000")}),
    CaseName());

// Mistakes typed at a terminal cost one line and keep every vertex entered; the same lines
// through a pipe keep their stops (and an empty line still swallows the next). Each row types
// its lines, each once the screen ends with the text before it, and the screen then ends with
// `shown`; the lines piped, with CR LF, end the output with `piped_end` and `piped_status`.
struct MistakeCase {
  std::string name;
  std::vector<Step> steps;
  std::string shown;
  std::string piped_end;
  int piped_status;
};

void PrintTo(const MistakeCase& row, std::ostream* out) {
  *out << row.name;
}

// A Windows console meets the same mistakes in ConsoleSession.TypoAndEmptyLineCostOneLineEach.
TEGRIX_CASES_NEED("*/TypedMistakes.*", Need::kPosixTerminal);
class TypedMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(TypedMistakes, CostOneLineAtATerminalAndKeepTheirStopsThroughAPipe) {
  const MistakeCase& row = GetParam();
  {
    // The terminal's own line discipline collects the lines, as for the Node program, which
    // has no line editor; the edited Linux program meets typos in TypedBytes.
    Terminal terminal({.term = "dumb", .edited = false});
    ASSERT_TRUE(terminal.started());
    Play(terminal, row.steps);
    EXPECT_TRUE(terminal.WaitFor(row.shown)) << terminal.Diagnosis();
  }
  std::string piped;
  for (const Step& step : row.steps) piped += step.typed + "\n";
  Result result = Execute(Session{.input = piped});
  EXPECT_TRUE(result.output.ends_with(row.piped_end)) << result.output;
  EXPECT_EQ(result.status, row.piped_status);
}

const std::string kClosedTriangle = Shown("\r\n" + AreaReport(3, "6.000")) + kQuestion;

INSTANTIATE_TEST_SUITE_P(
    Table, TypedMistakes,
    testing::Values(MistakeCase{"DecimalCommaInAVertexLine",
                                {{Prompt(1), "V 0 0" + kEnter},
                                 {Prompt(2), "V 4,0 0" + kEnter},
                                 {Shown(kNotANumber) + Prompt(2), "V 4 0" + kEnter},
                                 {Prompt(3), "V 4 3" + kEnter},
                                 {Prompt(4), "C" + kEnter}},
                                kClosedTriangle,
                                StopReport(106, "00010203"),
                                106},
                    MistakeCase{"BearingInATraverseLine",
                                {{Prompt(1), "D 4 90" + kEnter},
                                 {Prompt(3), "D 3 N0E" + kEnter},
                                 {Shown(kNotANumber) + Prompt(3), "D 3 0" + kEnter},
                                 {Prompt(4), "C" + kEnter}},
                                kClosedTriangle,
                                StopReport(106, "00010204"),
                                106},
                    // The second number is not waited for on the next line.
                    MistakeCase{"WordAloneIsAnsweredAtOnce",
                                {{Prompt(1), "V abc" + kEnter},
                                 {Shown(kNotANumber) + Prompt(1), "V 1 2" + kEnter}},
                                Accepted(1, "1.000", "2.000"),
                                StopReport(106, "00010203"),
                                106},
                    MistakeCase{"BeyondTheDoubleRange",
                                {{Prompt(1), "V 1e400 0" + kEnter},
                                 {Shown(kOutOfRange) + Prompt(1), "V 1 2" + kEnter}},
                                Accepted(1, "1.000", "2.000"),
                                StopReport(205, "00010203"),
                                205},
                    // Past the extended range too, where reading the number would overflow.
                    MistakeCase{"FarBeyondEveryRange",
                                {{Prompt(1), "V 0 -1e5000" + kEnter},
                                 {Shown(kOutOfRange) + Prompt(1), "V 1 2" + kEnter}},
                                Accepted(1, "1.000", "2.000"),
                                StopReport(205, "00010203"),
                                205},
                    // Nothing is stored: the prompt stays at vertex 2, and B deletes vertex 1.
                    MistakeCase{"LegThatOverflows",
                                {{Prompt(1), "V 1e308 0" + kEnter},
                                 {Prompt(2), "D 1e308 90" + kEnter},
                                 {Shown(kOutOfRange) + Prompt(2), "B" + kEnter}},
                                Shown("    Last vertex deleted.\r\n") + Prompt(1),
                                StopReport(205, "00010208"),
                                205},
                    MistakeCase{
                        "EmptyLineIsAnsweredAtOnce",
                        {{Prompt(1), kEnter}, {Shown(kStartWith) + Prompt(1), "V 1 2" + kEnter}},
                        Accepted(1, "1.000", "2.000"),
                        kStartWith + Prompt(1) + kQuestion + ClosingNotice() + kExitPrompt,
                        0},
                    MistakeCase{"EnterAloneAtTheQuestionIsANo",
                                {{Prompt(1), "Q" + kEnter}, {kQuestion, kEnter}},
                                Shown(ClosingNotice() + kExitPrompt),
                                kQuestion + ClosingNotice() + kExitPrompt,
                                0}),
    CaseName());

// A file name holding terminal controls (here one that would set the window title) cannot
// drive the screen when the program names it: each control byte shows as "?".
TEGRIX_CASES_NEED("PlainTerminalNames.*", Need::kPosixTerminal);
TEST(PlainTerminalNames, ControlBytesOfAFileNameShowAsQuestionMarks) {
  Terminal terminal({.term = "dumb",
                     .edited = false,
                     .arguments = {"\x1b]0;owned\x07"
                                   "p\x7f.xy"}});
  ASSERT_TRUE(terminal.started());
  EXPECT_TRUE(terminal.WaitFor(Shown(kInputFromFile + "?]0;owned?p?.xy\r\n" + kCouldNotOpenFile +
                                     "?]0;owned?p?.xy\r\n" + kFixIt + kExitPrompt)))
      << terminal.Diagnosis();
}

// Ctrl-V puts the next key's byte into the line, as the terminal's own line discipline does,
// even for a key that would send a signal: Ctrl-V Ctrl-Z is a 26 in the line, the end of the
// data, so the vertex is taken and the program ends as at the end of piped input.
TEST(EditedTerminal, CtrlVPutsTheNextKeysByteIntoTheLine) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  Play(terminal, {{Prompt(1), "V 1 2" + kCtrlV}});
  ASSERT_TRUE(terminal.WaitForLiteralKey());
  terminal.Type(kCtrlZ + kEnter);
  EXPECT_EQ(terminal.Finish().status, 0) << terminal.Diagnosis();
  EXPECT_TRUE(terminal.EndsWith(
      Shown(Echo(1, "1.000", "2.000") + Prompt(2) + kQuestion + ClosingNotice() + kExitPrompt)))
      << terminal.Diagnosis();
}

// Ctrl-D on an empty line is the end of the data: the polygon is given up, the question reads
// it as no, and the program ends without waiting at the final prompt.
TEST(EditedTerminal, CtrlDOnAnEmptyLineEndsTheData) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  Play(terminal, {{Prompt(1), "V 1 1" + kEnter}, {Prompt(2), kCtrlD}});
  Ending ending = terminal.Finish();
  EXPECT_EQ(ending.status, 0);
  EXPECT_TRUE(terminal.EndsWith(kQuestion + Shown(ClosingNotice() + kExitPrompt)))
      << terminal.Diagnosis();
}

// The console as a person meets it, key by key, with ENTER sending CR: on Linux through the
// line editor, and under Wine through Wine's console, the Windows program's own path. Each
// prompt is on screen before the program waits, the typed line reaches the dialogue, the
// console's editing and Up recall work, and ENTER at the final prompt ends the run.

TEGRIX_CASES_NEED("ConsoleSession.*", Need::kConsoleKeys);
TEST(ConsoleSession, PromptsShowAndEnterAtTheEndEndsTheRun) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  const std::vector<std::pair<std::vector<std::string>, std::string>> steps = {
      {{Prompt(1)}, "V 0 0"},
      {{Row(Echo(1, "0.000", "0.000")), Prompt(2)}, "V 4 0"},
      {{Row(Echo(2, "4.000", "0.000")), Prompt(3)}, "V 4 3"},
      {{Row(Echo(3, "4.000", "3.000")), Prompt(4)}, "C"},
      {{Row(AreaReport(3, "6.000")), "", kQuestion}, "n"},
      {{Row(kExitPrompt), ""}, ""},
  };
  for (const auto& [shown, typed] : steps) {
    ASSERT_TRUE(terminal.WaitForShown(shown))
        << "not shown: \"" << shown.back() << "\"; the screen so far:\n"
        << terminal.Diagnosis();
    terminal.Press({typed + kEnter});
  }
  EXPECT_EQ(terminal.Finish().status, 0) << terminal.Diagnosis();
}

// A typo and an empty line at the console: each answered at once, the same prompt again, and
// the vertex typed next is taken.
TEST(ConsoleSession, TypoAndEmptyLineCostOneLineEach) {
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  const std::vector<std::pair<std::vector<std::string>, std::string>> steps = {
      {{Prompt(1)}, "V 1,5 2"},
      {{Row(kNotANumber), Prompt(1)}, ""},
      {{Row(kStartWith), Prompt(1)}, "V 1 2"},
      {{Row(Echo(1, "1.000", "2.000")), Prompt(2)}, "Q"},
  };
  for (const auto& [shown, typed] : steps) {
    ASSERT_TRUE(terminal.WaitForShown(shown))
        << "not shown: \"" << shown.back() << "\"; the screen so far:\n"
        << terminal.Diagnosis();
    terminal.Press({typed + kEnter});
  }
  EXPECT_TRUE(terminal.WaitForShown({kQuestion})) << terminal.Diagnosis();
}

struct ConsoleCase : test_cases::Named {
  std::vector<std::vector<std::string>> lines;  // the keys typed at each vertex prompt
  std::string echoed;                           // the echo line of the last vertex
};

class ConsoleKeys : public testing::TestWithParam<ConsoleCase> {};

TEGRIX_CASES_NEED("*/ConsoleKeys.*", Need::kConsoleKeys);
TEST_P(ConsoleKeys, EditedLineReachesTheDialogue) {
  const ConsoleCase& row = GetParam();
  Terminal terminal({});
  ASSERT_TRUE(terminal.started());
  int number = 1;
  for (const std::vector<std::string>& keys : row.lines) {
    ASSERT_TRUE(terminal.WaitForShown({Prompt(number++)})) << terminal.Diagnosis();
    terminal.Press(keys);
  }
  EXPECT_TRUE(terminal.WaitForShown({Row(row.echoed), Prompt(number)})) << terminal.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleKeys,
    testing::Values(ConsoleCase{"LeftThenInsert",
                                {{"V 4 0", kLeft, kLeft, "0", kEnter}},
                                Echo(1, "40.000", "0.000")},
                    ConsoleCase{"HomeDeleteEndBackspace",
                                {{"X 1 25", kHome, kDelete, "V", kEnd, kBackspace, "4", kEnter}},
                                Echo(1, "1.000", "24.000")},
                    ConsoleCase{"UpRecallsTheLineTwoBack",
                                {{"V 1 1", kEnter}, {"V 2 2", kEnter}, {kUp, kUp, kEnter}},
                                Echo(3, "1.000", "1.000")}),
    CaseName());

struct ModesCase : test_cases::Named {
  std::vector<Step> steps;
  int signal_sent;  // sent once the steps are typed; 0 for none
  Ending expected;
};

class TerminalModes : public testing::TestWithParam<ModesCase> {};

// Output processing is off before the start, which the editor's own modes never have: a way
// out that left the editor's modes behind would show here.
TEGRIX_CASES_NEED("*/TerminalModes.*", Need::kPosixTerminal, Need::kLineEditor);
TEST_P(TerminalModes, AreThoseFoundAtTheStartAfterTheProgramEnds) {
  const ModesCase& row = GetParam();
  Terminal terminal({.output_processing = false});
  ASSERT_TRUE(terminal.started());
  Play(terminal, row.steps);
  if (row.signal_sent != 0) terminal.Send(row.signal_sent);
  Ending ending = terminal.Finish();
  EXPECT_EQ(ending.status, row.expected.status) << terminal.Diagnosis();
  EXPECT_EQ(ending.signal, row.expected.signal);
  termios before = terminal.modes_before();
  termios after = terminal.modes();
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  for (int i = 0; i < NCCS; ++i) EXPECT_EQ(after.c_cc[i], before.c_cc[i]) << "c_cc[" << i << "]";
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TerminalModes,
    testing::Values(ModesCase{"NormalEnd", TriangleSession(kEnter, false), 0, {0, 0}},
                    // Typed numbers no longer stop the program; a polygon too wide for a double
                    // still does, when it is moved next to the origin.
                    ModesCase{"Stop205",
                              {{Prompt(1), "V -1e308 0" + kEnter},
                               {Prompt(2), "V 1e308 0" + kEnter},
                               {Prompt(3), "V 0 1e308" + kEnter},
                               {Prompt(4), "C" + kEnter}},
                              0,
                              {205, 0}},
                    ModesCase{"SigtermWhileEditing", {{Prompt(1), "V 1"}}, SIGTERM, {-1, SIGTERM}},
                    ModesCase{"SighupWhileEditing", {{Prompt(1), "V 1"}}, SIGHUP, {-1, SIGHUP}},
                    // Sent by another process, or a crash: the modes come back first, then
                    // the same signal ends the program, so a shell sees the usual status.
                    ModesCase{"SigfpeWhileEditing", {{Prompt(1), "V 1"}}, SIGFPE, {-1, SIGFPE}},
                    ModesCase{"SigalrmWhileEditing", {{Prompt(1), "V 1"}}, SIGALRM, {-1, SIGALRM}},
                    ModesCase{"Sigusr1WhileEditing", {{Prompt(1), "V 1"}}, SIGUSR1, {-1, SIGUSR1}},
                    ModesCase{"Sigusr2WhileEditing", {{Prompt(1), "V 1"}}, SIGUSR2, {-1, SIGUSR2}},
                    ModesCase{"SigabrtWhileEditing", {{Prompt(1), "V 1"}}, SIGABRT, {-1, SIGABRT}},
                    ModesCase{"SigxcpuWhileEditing", {{Prompt(1), "V 1"}}, SIGXCPU, {-1, SIGXCPU}},
                    ModesCase{
                        "SigvtalrmWhileEditing", {{Prompt(1), "V 1"}}, SIGVTALRM, {-1, SIGVTALRM}},
                    ModesCase{"SigprofWhileEditing", {{Prompt(1), "V 1"}}, SIGPROF, {-1, SIGPROF}},
                    ModesCase{"SigsegvWhileEditing", {{Prompt(1), "V 1"}}, SIGSEGV, {-1, SIGSEGV}},
                    ModesCase{"SigbusWhileEditing", {{Prompt(1), "V 1"}}, SIGBUS, {-1, SIGBUS}},
                    ModesCase{"CtrlCWhileEditing", {{Prompt(1), "V 1" + kCtrlC}}, 0, {-1, SIGINT}}),
    CaseName());

}  // namespace
}  // namespace transcript
