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

#include "case_name.h"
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

using extended::Extended;

const Extended kBig = extended::FromParts(1ull << 63, 13000);  // about 10^3932

// A fault and how the process ends after it: with the stop's number as its status and the
// report after the waiting text, or, with `signal`, by that signal with nothing written.
struct FaultCase : test_cases::Named {
  void (*fault)();
  int status;
  int signal;
};

class FaultStopDeathTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultStopDeathTest, EndsAsTheFaultRequires) {
  const FaultCase& c = GetParam();
  if (c.signal == 0) {
    EXPECT_EXIT(
        {
          StartWithTextWaiting();
          c.fault();
        },
        testing::ExitedWithCode(c.status),
        "^before Runtime error " + std::to_string(c.status) + " at 00010402\r\n$");
  } else {
    EXPECT_EXIT(
        {
          StartWithTextWaiting();
          c.fault();
          ShowOutputAndEnd(0);
        },
        testing::KilledBySignal(c.signal), "^$");
  }
}

// The extended arithmetic's faults stop with their numbers after the waiting text.
INSTANTIATE_TEST_SUITE_P(
    Extended, FaultStopDeathTest,
    testing::Values(
        FaultCase{
            "DivisionByZero",
            [] { (void)extended::StoreDouble(Opaque(Extended(1.0)) / Opaque(Extended(0.0))); }, 200,
            0},
        FaultCase{"OverflowingProduct",
                  [] { (void)extended::StoreDouble(Opaque(kBig) * Opaque(kBig)); }, 205, 0},
        FaultCase{"StoreBeyondTheDoubleRange", [] { (void)extended::StoreDouble(Opaque(kBig)); },
                  205, 0},
        FaultCase{
            "ZeroOverZero",
            [] { (void)extended::StoreDouble(Opaque(Extended(0.0)) / Opaque(Extended(0.0))); }, 207,
            0},
        FaultCase{"SquareRootOfANegative",
                  [] { (void)extended::StoreDouble(extended::SquareRoot(Opaque(Extended(-2.0)))); },
                  207, 0},
        FaultCase{"ArcTangentOfAnInfinity",
                  [] {
                    (void)extended::ArcTangent2(Opaque(extended::Infinity()),
                                                Opaque(Extended(1.0)));
                  },
                  207, 0}),
    CaseName());

// The x87 build unmasks the faults in the SSE unit too and takes integer division by zero as
// the hardware reports it; the software build leaves the hardware's environment alone.
#if !TEGRIX_SOFT_EXTENDED
// The division the trap is for; not a defect for the sanitizer build to report first.
[[gnu::no_sanitize("integer-divide-by-zero")]] int Divide(int dividend, int divisor) {
  return dividend / divisor;
}

INSTANTIATE_TEST_SUITE_P(Hardware, FaultStopDeathTest,
                         testing::Values(FaultCase{"DoubleDivisionByZero",
                                                   [] {
                                                     volatile double zero = 0.0;
                                                     volatile double quotient = 1.0 / zero;
                                                     (void)quotient;
                                                   },
                                                   200, 0},
                                         FaultCase{"IntegerDivisionByZero",
                                                   [] {
                                                     volatile int zero = 0;
                                                     volatile int quotient = Divide(7, zero);
                                                     (void)quotient;
                                                   },
                                                   200, 0},
                                         FaultCase{"DoubleZeroOverZero",
                                                   [] {
                                                     volatile double zero = 0.0;
                                                     volatile double nothing = zero / zero;
                                                     (void)nothing;
                                                   },
                                                   207, 0}),
                         CaseName());
#endif

// kill, sigqueue and raise all send SIGFPE with a code of 0 or less. The text waiting in the
// buffer is not handed over and no report is written: standard error stays empty.
INSTANTIATE_TEST_SUITE_P(
    SentByAProcess, FaultStopDeathTest,
    testing::Values(FaultCase{"Kill", [] { kill(getpid(), SIGFPE); }, 0, SIGFPE},
                    FaultCase{"Sigqueue", [] { sigqueue(getpid(), SIGFPE, sigval{}); }, 0, SIGFPE},
                    FaultCase{"Raise", [] { raise(SIGFPE); }, 0, SIGFPE}),
    CaseName());

}  // namespace
