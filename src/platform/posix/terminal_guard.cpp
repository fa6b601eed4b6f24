#include "platform/posix/terminal_guard.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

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

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: the modes come back, then the signal ends the process as
// it would have without a handler.
void OnEndingSignal(int signal_number) {
  if (g_in_editing) tcsetattr(g_fd, TCSADRAIN, &g_original);
  Raise(signal_number);
}

// Ctrl-Z: the shell gets the terminal in its own modes while the process is stopped; the
// SIGCONT handler takes the editor's modes back when it continues.
void OnSuspendSignal(int signal_number) {
  int saved_errno = errno;
  if (g_in_editing) tcsetattr(g_fd, TCSADRAIN, &g_original);
  Raise(signal_number);
  Install(signal_number, OnSuspendSignal);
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

}  // namespace

bool GuardTerminal(int fd) {
  if (tcgetattr(fd, &g_original) != 0) return false;
  g_fd = fd;
  g_guarded = 1;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    InstallUnlessIgnored(signal_number, OnEndingSignal);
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

void RestoreTerminalModes() {
  if (g_guarded) tcsetattr(g_fd, TCSADRAIN, &g_original);
}

}  // namespace platform
