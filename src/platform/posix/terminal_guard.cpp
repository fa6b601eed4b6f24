#include "platform/posix/terminal_guard.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/posix/descriptor_io.h"

namespace platform {
namespace {

int g_fd = -1;
termios g_original;
termios g_editing;
volatile sig_atomic_t g_guarded = 0;
volatile sig_atomic_t g_in_editing = 0;
volatile sig_atomic_t g_have_editing_modes = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_resumed = 0;
sigset_t g_mask_outside_editing;
bool g_typed_while_editing = false;

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a resize or a resume has to wake the editor's read so that it redraws.
  sigaction(signal_number, &action, nullptr);
}

// A signal the process inherited as ignored stays ignored, as it would without the editor.
void InstallUnlessIgnored(int signal_number, void (*handler)(int)) {
  struct sigaction current;
  if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  Install(signal_number, handler);
}

void Raise(int signal_number) {
  signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &only, &before);
  raise(signal_number);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The program's own handler of floating-point faults, found when the guard took SIGFPE over.
struct sigaction g_fault_handler;

// Every signal whose default action ends the process, from a key (Ctrl-C, Ctrl-\\), from
// another process, from a limit or from a crash: the modes come back, then the signal ends the
// process as it would have without the guard, so that a shell sees the usual status. SIGFPE
// goes on to the program's fault handler, which turns a real fault into its stop report and
// ends by the signal one sent from outside. Other handlers found (a sanitizer's) are not
// called: the end is the signal's own.
void OnEndingSignal(int signal_number, siginfo_t* info, void* context) {
  int saved_errno = errno;
  if (g_in_editing) tcsetattr(g_fd, TCSADRAIN, &g_original);
  if (signal_number == SIGFPE && (g_fault_handler.sa_flags & SA_SIGINFO) != 0) {
    g_fault_handler.sa_sigaction(signal_number, info, context);
  } else {
    Raise(signal_number);
  }
  errno = saved_errno;
}

// Takes over an ending signal unless the process inherited it as ignored or ignores it itself
// (a write to a closed pipe is a failed write, not an end).
void GuardEndingSignal(int signal_number) {
  struct sigaction before;
  if (sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  if (signal_number == SIGFPE) g_fault_handler = before;
  struct sigaction action = {};
  action.sa_sigaction = OnEndingSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal in its own modes while the process is stopped; the
// SIGCONT handler takes the editor's modes back when it continues.
void OnSuspendSignal(int signal_number) {
  int saved_errno = errno;
  if (g_in_editing) tcsetattr(g_fd, TCSADRAIN, &g_original);
  Raise(signal_number);
  Install(signal_number, OnSuspendSignal);
  // Here after fg, or at once when nothing stopped: a process with no job-control parent (one
  // that leads its own session) is not stopped by Ctrl-Z. Either way the line goes on being
  // edited, in the editor's modes (with the terminal's modes, every key would show twice).
  if (g_in_editing && g_have_editing_modes) tcsetattr(g_fd, TCSADRAIN, &g_editing);
  errno = saved_errno;
}

void OnContinueSignal(int) {
  int saved_errno = errno;
  if (g_in_editing) {
    if (g_have_editing_modes) tcsetattr(g_fd, TCSADRAIN, &g_editing);
    g_resumed = 1;
  }
  errno = saved_errno;
}

void OnResizeSignal(int) {
  g_resized = 1;
}

// The terminal takes typed bytes into its line a moment after they arrive, echoing them or not
// by the modes of that moment. A poll that finds nothing to read has it take in what has
// arrived, so a count made next covers every byte taken in under the present modes: without
// it, bytes taken in between the count and a change of modes would be shown by nobody, or
// twice.
void TakeInArrivedBytes(int fd) {
  pollfd entry{fd, POLLIN, 0};
  poll(&entry, 1, 0);
}

}  // namespace

bool GuardTerminal(int fd) {
  if (tcgetattr(fd, &g_original) != 0) return false;
  g_fd = fd;
  g_guarded = 1;
  for (int signal_number :
       {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,   SIGPIPE,
        SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGABRT,
        SIGFPE,  SIGSEGV, SIGBUS,    SIGILL,  SIGTRAP, SIGSYS}) {
    GuardEndingSignal(signal_number);
  }
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    GuardEndingSignal(signal_number);
  }
  InstallUnlessIgnored(SIGTSTP, OnSuspendSignal);
  InstallUnlessIgnored(SIGCONT, OnContinueSignal);
  InstallUnlessIgnored(SIGWINCH, OnResizeSignal);
  return true;
}

void BeginEditing() {
  g_resumed = 0;
  g_in_editing = 1;
  sigset_t wake_ups;
  sigemptyset(&wake_ups);
  sigaddset(&wake_ups, SIGWINCH);
  sigaddset(&wake_ups, SIGCONT);
  sigprocmask(SIG_BLOCK, &wake_ups, &g_mask_outside_editing);
}

void EndEditing() {
  g_in_editing = 0;
  int waiting = 0;
  TakeInArrivedBytes(g_fd);
  g_typed_while_editing = ioctl(g_fd, FIONREAD, &waiting) == 0 && waiting > 0;
  tcsetattr(g_fd, TCSADRAIN, &g_original);
  sigprocmask(SIG_SETMASK, &g_mask_outside_editing, nullptr);
}

bool WaitForTypedInput(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ppoll(&entry, 1, nullptr, &g_mask_outside_editing) > 0;
}

void NoteEditingModes() {
  if (tcgetattr(g_fd, &g_editing) == 0) g_have_editing_modes = 1;
}

bool TakeResize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

bool TakeResume() {
  if (!g_resumed) return false;
  g_resumed = 0;
  return true;
}

bool EchoIsOff(int fd) {
  termios now;
  return tcgetattr(fd, &now) == 0 && (now.c_lflag & ECHO) == 0;
}

bool TakeTypedWhileEditing() {
  bool typed = g_typed_while_editing;
  g_typed_while_editing = false;
  return typed;
}

bool TypedAhead(int fd) {
  int waiting = 0;
  TakeInArrivedBytes(fd);
  if (ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) return true;
  // A line not yet ended does not count while the terminal collects lines: look with line
  // collection off for a moment. (Turned back on, the terminal hands those bytes over as they
  // stand, still echoed once.)
  termios now;
  if (tcgetattr(fd, &now) != 0 || (now.c_lflag & ICANON) == 0) return false;
  termios peek = now;
  peek.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  peek.c_cc[VMIN] = 1;
  peek.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &peek) != 0) return false;
  waiting = 0;
  ioctl(fd, FIONREAD, &waiting);
  tcsetattr(fd, TCSANOW, &now);
  return waiting > 0;
}

int ReadLiteralByte(int fd) {
  termios now;
  bool changed = false;
  if (tcgetattr(fd, &now) == 0) {
    termios literal = now;
    literal.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    literal.c_iflag &= ~static_cast<tcflag_t>(IXON);
    changed = tcsetattr(fd, TCSANOW, &literal) == 0;
  }
  unsigned char byte = 0;
  ssize_t got = ReadRetrying(fd, &byte, 1);
  if (changed) tcsetattr(fd, TCSANOW, &now);
  return got == 1 ? byte : -1;
}

void RestoreTerminalModes() {
  if (g_guarded) tcsetattr(g_fd, TCSADRAIN, &g_original);
}

}  // namespace platform
