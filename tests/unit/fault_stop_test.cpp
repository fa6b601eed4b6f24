// Floating-point faults after the real start-up: the extended arithmetic faults (the x87
// unit's traps delivered as SIGFPE, or the software type's own checks), the hardware's other
// traps in the x87 build, and the stop writes its report. A SIGFPE that no instruction raised is
// not a fault: the process ends by the signal and writes nothing. Each case runs in a child process
// of its own; the report goes to the memory standard output, shown on standard error at the end so
// that the death test can match it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/output_channel.h"
#include "console/runtime_stop.h"
#include "extended/arctangent.h"
#include "extended/extended.h"
#include "extended/square_root.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr console::StopSite kSumSite{0x0402};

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

// Hides a value from the optimiser, so that the operation on it happens at run time.
template <typename T>
T Opaque(T value) {
  asm volatile("" : "+m"(value));
  return value;
}

TEST(FaultStopDeathTest, ExtendedFaultsStopWithTheirNumbersAfterTheWaitingText) {
  using extended::Extended;
  const Extended big = extended::FromParts(1ull << 63, 13000);  // about 10^3932
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::StoreDouble(Opaque(Extended(1.0)) / Opaque(Extended(0.0)));
      },
      testing::ExitedWithCode(200), "^before Runtime error 200 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::StoreDouble(Opaque(big) * Opaque(big));
      },
      testing::ExitedWithCode(205), "^before Runtime error 205 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::StoreDouble(Opaque(big));
      },
      testing::ExitedWithCode(205), "^before Runtime error 205 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::StoreDouble(Opaque(Extended(0.0)) / Opaque(Extended(0.0)));
      },
      testing::ExitedWithCode(207), "^before Runtime error 207 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::StoreDouble(extended::SquareRoot(Opaque(Extended(-2.0))));
      },
      testing::ExitedWithCode(207), "^before Runtime error 207 at 00010402\r\n$");
  EXPECT_EXIT(
      {
        StartWithTextWaiting();
        (void)extended::ArcTangent2(Opaque(extended::Infinity()), Opaque(Extended(1.0)));
      },
      testing::ExitedWithCode(207), "^before Runtime error 207 at 00010402\r\n$");
}

// The x87 build unmasks the faults in the SSE unit too and takes integer division by zero as
// the hardware reports it; the software build leaves the hardware's environment alone.
#if !TEGRIX_SOFT_EXTENDED
// The division the trap is for; not a defect for the sanitizer build to report first.
[[gnu::no_sanitize("integer-divide-by-zero")]] int Divide(int dividend, int divisor) {
  return dividend / divisor;
}

TEST(FaultStopDeathTest, HardwareFaultsStopWithTheirNumbersAfterTheWaitingText) {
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
        volatile double zero = 0.0;
        volatile double nothing = zero / zero;
        (void)nothing;
      },
      testing::ExitedWithCode(207), "^before Runtime error 207 at 00010402\r\n$");
}
#endif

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
