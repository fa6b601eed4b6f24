#include "e2e/transcript.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace transcript {
namespace {

const char* Runner() {
  const char* runner = std::getenv("TEGRIX_RUNNER");
  return runner != nullptr && *runner ? runner : nullptr;
}

std::string ProgramPath() {
  const char* from_environment = std::getenv("TEGRIX_PROGRAM");
  return from_environment != nullptr && *from_environment ? from_environment : TEGRIX_PROGRAM;
}

std::string MakeWorkingDirectory(const Session& run) {
  char pattern[] = "/tmp/tegrix-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("cannot make a working directory for the program");
    std::abort();
  }
  std::string directory = pattern;
  for (const auto& [name, bytes] : run.files) {
    std::ofstream(directory + "/" + name, std::ios::binary) << bytes;
  }
  return directory;
}

// Root runs the program as the user nobody, who may not reach the build tree (under a private
// home directory, say): it then runs a copy in the working directory, opened to everyone.
std::string ProgramFor(const Session& run, const std::string& directory) {
  if (!run.as_nobody || geteuid() != 0) return ProgramPath();
  std::string copy = directory + "/.tegrix-as-nobody";
  std::filesystem::copy_file(ProgramPath(), copy);
  chmod(copy.c_str(), 0755);
  chmod(directory.c_str(), 0755);
  return copy;
}

std::vector<std::string> Words(const std::string& program,
                               const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  if (const char* runner = Runner()) {
    std::istringstream split(runner);
    for (std::string word; split >> word;) words.push_back(word);
  }
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

void RemoveWorkingDirectory(const std::string& directory) {
  std::string command = "rm -rf '" + directory + "'";
  if (std::system(command.c_str()) != 0) {
    // Leaving a temporary directory behind is harmless.
  }
}

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

[[noreturn]] void StartChild(const Session& run, const std::string& directory,
                             const std::string& program, int input_pipe[2], int output_pipe[2],
                             int error_pipe[2]) {
  if (chdir(directory.c_str()) != 0) _exit(126);
  switch (run.input_kind) {
    case InputKind::kPipe:
      dup2(input_pipe[0], 0);
      break;
    case InputKind::kClosed:
      close(0);
      break;
    case InputKind::kPath: {
      int fd = open(run.input_path.c_str(), O_RDONLY);
      if (fd < 0) _exit(126);
      dup2(fd, 0);
      close(fd);
      break;
    }
  }
  switch (run.output_kind) {
    case OutputKind::kPipe:
      dup2(output_pipe[1], 1);
      break;
    case OutputKind::kClosed:
      close(1);
      break;
    case OutputKind::kPath: {
      int fd = open(run.output_path.c_str(), O_WRONLY);
      if (fd < 0) _exit(126);
      dup2(fd, 1);
      close(fd);
      break;
    }
  }
  dup2(error_pipe[1], 2);
  if (run.non_blocking_streams) {
    for (int fd : {0, 1}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  constexpr uid_t kNobody = 65534;
  if (run.as_nobody && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
    _exit(126);
  }
  for (int fd : {input_pipe[0], input_pipe[1], output_pipe[0], output_pipe[1], error_pipe[0],
                 error_pipe[1]}) {
    if (fd > 2) close(fd);
  }
  StartAsForegroundJob(Words(program, run.arguments));
}

// With its standard output a pipe, the program writes its title before it reads or opens
// anything, or else a line of its own, ending in CR LF as all its lines do, on standard error
// (a usage problem, report mode's refusal of a file); so a run that wrote neither never reached
// the program: the runner in front of it (an emulator) failed to start it. Wine does so on rare
// occasions.
bool RunnerLostTheProgram(const Session& run, const Result& result) {
  return Runner() != nullptr && run.output_kind == OutputKind::kPipe && result.output.empty() &&
         !result.errors.ends_with("\r\n") && run.close_output_after != 0;
}

}  // namespace

void StartAsForegroundJob(std::vector<std::string> words, const std::vector<int>& ignored) {
  // Whatever the runner was started with (nohup, a script in the background, a blocked mask)
  // and whatever it does for itself (it ignores SIGPIPE), the program starts as a shell starts
  // a foreground job.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (signal_number != SIGKILL && signal_number != SIGSTOP) signal(signal_number, SIG_DFL);
  }
  for (int signal_number : ignored) signal(signal_number, SIG_IGN);
  sigset_t nothing;
  sigemptyset(&nothing);
  sigprocmask(SIG_SETMASK, &nothing, nullptr);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

std::vector<std::string> CommandLine(const std::vector<std::string>& arguments) {
  return Words(ProgramPath(), arguments);
}

namespace {

Result ExecuteOnce(const Session& run) {
  std::string directory = MakeWorkingDirectory(run);
  std::string program = ProgramFor(run, directory);
  int input_pipe[2], output_pipe[2], error_pipe[2];
  if (pipe(input_pipe) != 0 || pipe(output_pipe) != 0 || pipe(error_pipe) != 0) std::abort();
  signal(SIGPIPE, SIG_IGN);

  pid_t child = fork();
  if (child == 0) StartChild(run, directory, program, input_pipe, output_pipe, error_pipe);
  close(input_pipe[0]);
  close(output_pipe[1]);
  close(error_pipe[1]);
  fcntl(input_pipe[1], F_SETFL, O_NONBLOCK);

  Result result;
  std::size_t sent = 0;
  int input_fd = input_pipe[1];
  if (run.input_kind != InputKind::kPipe || run.input.empty()) {
    close(input_fd);
    input_fd = -1;
  }
  int output_fd = output_pipe[0];
  int error_fd = error_pipe[0];
  double start = Now();
  double deadline = start + run.timeout_seconds;
  double input_from = start + run.input_held_ms / 1000.0;
  double output_from = start + run.output_held_ms / 1000.0;
  while (output_fd >= 0 || error_fd >= 0) {
    double now = Now();
    double left = deadline - now;
    if (left <= 0) {
      result.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // Wake up when a held stream is due.
    for (double due : {input_from, output_from}) {
      if (due > now) left = std::min(left, due - now);
    }
    pollfd watched[3];
    int count = 0;
    if (input_fd >= 0 && now >= input_from) watched[count++] = {input_fd, POLLOUT, 0};
    if (output_fd >= 0 && now >= output_from) watched[count++] = {output_fd, POLLIN, 0};
    if (error_fd >= 0) watched[count++] = {error_fd, POLLIN, 0};
    if (poll(watched, static_cast<nfds_t>(count), static_cast<int>(left * 1000) + 1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      int fd = watched[i].fd;
      if (fd == input_fd) {
        ssize_t written = write(fd, run.input.data() + sent, run.input.size() - sent);
        if (written > 0) sent += static_cast<std::size_t>(written);
        if (written < 0 || sent == run.input.size()) {
          close(input_fd);
          input_fd = -1;
        }
        continue;
      }
      char buffer[65536];
      ssize_t got = read(fd, buffer, sizeof buffer);
      std::string& target = fd == output_fd ? result.output : result.errors;
      if (got > 0) target.append(buffer, static_cast<std::size_t>(got));
      bool enough = fd == output_fd && result.output.size() >= run.close_output_after;
      if (enough) result.output.resize(run.close_output_after);
      if (got <= 0 || enough) {
        close(fd);
        (fd == output_fd ? output_fd : error_fd) = -1;
      }
    }
  }
  if (input_fd >= 0) close(input_fd);
  if (output_fd >= 0) close(output_fd);
  if (error_fd >= 0) close(error_fd);

  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
  RemoveWorkingDirectory(directory);
  return result;
}

}  // namespace

Result Execute(const Session& run) {
  Result result = ExecuteOnce(run);
  if (!RunnerLostTheProgram(run, result)) return result;
  // Said in the log, so that a runner that keeps failing shows up there; the program's own
  // faults are deterministic and fail the second run as well.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr,
               "[ runner   ] %s.%s: the program under %s wrote nothing (status %d, signal %d%s, "
               "standard error \"%s\"); starting it once more\n",
               test != nullptr ? test->test_suite_name() : "?",
               test != nullptr ? test->name() : "?", Runner(), result.status, result.signal,
               result.timed_out ? ", timed out" : "", result.errors.c_str());
  return ExecuteOnce(run);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace transcript
