// tegrix on a pseudo-terminal, typed at as a person types: each line goes in only once the
// prompt for it is on screen, so a prompt left waiting in the output buffer shows up here as a
// program that never asks. The terminal ends typed lines with a lone LF and echoes them.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

class Terminal {
 public:
  // Starts the program on a new pseudo-terminal in its usual settings (lines collected and
  // echoed), except that output processing is off: the screen then holds the program's bytes
  // as written, its CR LF not turned into CR CR LF.
  Terminal() {
    std::vector<std::string> words = CommandLine({});
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      termios settings;
      tcgetattr(STDIN_FILENO, &settings);
      settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      tcsetattr(STDIN_FILENO, TCSANOW, &settings);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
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

  // Reads the screen until it ends with `text`, as it does when the program has shown it and
  // waits. False when that does not happen in time.
  bool WaitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!EndsWith(text)) {
      if (!ReadSome(deadline)) return false;
    }
    return true;
  }

  void Type(const std::string& line) {
    ASSERT_EQ(write(master_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  // Reads the rest of the screen until the program has gone, and returns its exit status
  // (-1 when it did not exit on its own in time, or was ended by a signal).
  int Finish() {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ReadSome(deadline)) {
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    int status = 0;
    waitpid(child_, &status, 0);
    ended_ = true;
    end_signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // After Finish: the signal that ended the program, 0 when none did.
  int end_signal() const { return end_signal_; }

  void Signal(int number) { ASSERT_EQ(kill(child_, number), 0); }

 private:
  bool EndsWith(const std::string& text) const {
    return screen_.size() >= text.size() &&
           screen_.compare(screen_.size() - text.size(), text.size(), text) == 0;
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

  int master_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  int end_signal_ = 0;
  std::string screen_;
};

TEST(Terminal, EveryPromptShowsBeforeTheProgramWaitsAndEnterEndsIt) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  struct Step {
    std::string awaited;  // what the screen must end with before the line is typed
    std::string typed;
  };
  const Step steps[] = {
      {Prompt(1), "V 0 0\n"}, {Prompt(2), "V 4 0\n"}, {Prompt(3), "V 4 3\n"},
      {Prompt(4), "C\n"},     {kQuestion, "n\n"},     {kExitPrompt, "\n"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(terminal.WaitFor(step.awaited))
        << "not on screen: \"" << step.awaited << "\"; the screen so far:\n"
        << terminal.screen();
    terminal.Type(step.typed);
  }
  EXPECT_EQ(terminal.Finish(), 0);
  // The terminal echoes each typed line, LF and all, where it was typed.
  EXPECT_EQ(terminal.screen(),
            kTitle + HelpScreen() + Prompt(1) + "V 0 0\n" + Echo(1, "0.000", "0.000") + Prompt(2) +
                "V 4 0\n" + Echo(2, "4.000", "0.000") + Prompt(3) + "V 4 3\n" +
                Echo(3, "4.000", "3.000") + Prompt(4) + "C\n" + "\r\n" + AreaReport(3, "6.000") +
                kQuestion + "n\n" + ClosingNotice() + kExitPrompt + "\n");
}

// A SIGFPE that another process sends is no floating-point fault of the program: it ends by
// that signal, as any program would, and writes nothing more (no stop report).
TEST(Terminal, SigfpeSentByAnotherProcessEndsTheWaitingProgramByThatSignal) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor(Prompt(1))) << terminal.screen();
  terminal.Signal(SIGFPE);
  EXPECT_EQ(terminal.Finish(), -1);
  EXPECT_EQ(terminal.end_signal(), SIGFPE);
  EXPECT_EQ(terminal.screen(), kTitle + HelpScreen() + Prompt(1));
}

}  // namespace
}  // namespace transcript
