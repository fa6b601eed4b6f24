// Floating-point faults after the real start-up: the hardware traps, the system delivers
// SIGFPE, and the stop writes its report. A SIGFPE that no instruction raised is not a fault:
// the process ends by the signal and writes nothing. Each case runs in a child process of its
// own; the report goes to the memory standard output, shown on standard error at the end so
// that the death test can match it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/output_channel.h"
#include "console/runtime_stop.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr console::StopSite kSumSite{0x0402};

[[noreturn]] void ShowOutputAndEnd(int status) {
  const std::string& written = platform::memory::Written();
  std::fwrite(written.data(), 1, written.size(), stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

// The program started as it starts, some text waiting in the output buffer, and the site of
// a calculation named.
void StartWithTextWaiting() {
  ResetConsole();
  platform::memory::SetStandardOutput(platform::HandleKind::kDisk);
  platform::memory::SetEndHook(ShowOutputAndEnd);
  console::StartProgram();
  console::WriteText("before ");
  console::SetArithmeticSite(kSumSite);
}

// The division the trap is for; not a defect for the sanitizer build to report first.
[[gnu::no_sanitize("integer-divide-by-zero")]] int Divide(int dividend, int divisor) {
  return dividend / divisor;
}

TEST(FaultStopDeathTest, RealFaultsStopWithTheirNumbersAfterTheWaitingText) {
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        volatile double zero = 0.0;
        volatile double quotient = 1.0 / zero;
        (void)quotient;
      },
      testing::ExitedWithCode(200), "^before Runtime error 200 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        volatile int zero = 0;
        volatile int quotient = Divide(7, zero);
        (void)quotient;
      },
      testing::ExitedWithCode(200), "^before Runtime error 200 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        volatile long double big = 1e4000L;
        volatile long double product = big * big;
        (void)product;
      },
      testing::ExitedWithCode(205), "^before Runtime error 205 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        volatile double zero = 0.0;
        volatile double nothing = zero / zero;
        (void)nothing;
      },
      testing::ExitedWithCode(207), "^before Runtime error 207 at 00010402\r\n$");
}

// kill, sigqueue and raise all send SIGFPE with a code of 0 or less. The text waiting in the
// buffer is not handed over and no report is written: standard error stays empty.
TEST(FaultStopDeathTest, SigfpeSentByAProcessEndsByThatSignalWithNothingWritten) {
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        kill(getpid(), SIGFPE);
        ShowOutputAndEnd(0);
      },
      testing::KilledBySignal(SIGFPE), "^$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        sigqueue(getpid(), SIGFPE, sigval{});
        ShowOutputAndEnd(0);
      },
      testing::KilledBySignal(SIGFPE), "^$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        raise(SIGFPE);
        ShowOutputAndEnd(0);
      },
      testing::KilledBySignal(SIGFPE), "^$");
}

}  // namespace
