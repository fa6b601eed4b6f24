/*
 * Holds what both sweeps share. ParseRange picks the slice of inputs, and Progress logs how far
 * the sweep has got. The fault functions come in two builds. The software build hands RecordFault
 * to the arithmetic, which sets bits in a file-level RaisedFaults. The hardware build loads the
 * masked x87 environment and reads its exception flags. In both, the order is ClearFaults, then
 * the operation, then Faults.
 */
#include "sweep.h"

#include <fenv.h>

#include <cstdlib>

#if TEGRIX_SOFT_EXTENDED
#include "extended/hardware_extended.h"
#else
#include "extended/x87_environment.h"
#endif

namespace exhaustive {

SweepRange ParseRange(int argc, char** argv, std::uint64_t total, const char* usage) {
  if (argc == 1) return {0, total};
  if (argc == 3) {
    char* end_from;
    char* end_to;
    // Base 0 takes decimal, 0x hexadecimal and leading-zero octal; the end pointers reject
    // trailing characters.
    std::uint64_t from = std::strtoull(argv[1], &end_from, 0);
    std::uint64_t to = std::strtoull(argv[2], &end_to, 0);
    // from == to is accepted as an empty range.
    if (*end_from == '\0' && *end_to == '\0' && from <= to && to <= total) return {from, to};
  }
  std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
  std::exit(2);
}

#if TEGRIX_SOFT_EXTENDED
namespace {

// Accumulates until ClearFaults; a fault only sets flags, never clears them.
RaisedFaults Recorded = {};

// Returning lets the operation go on with the masked result, as the x87 unit does with its
// faults masked.
void RecordFault(extended::Fault fault) {
  // Overflow alone is kept apart; every other fault kind counts as invalid_or_division.
  if (fault == extended::Fault::kOverflow) {
    Recorded.overflow = true;
  } else {
    Recorded.invalid_or_division = true;
  }
}

}  // namespace

void UseExtendedArithmetic() {
  extended::SetUpArithmetic(RecordFault);
}

void ClearFaults() {
  Recorded = {};
}

RaisedFaults Faults() {
  return Recorded;
}

long double AsLongDouble(extended::Extended value) {
  // Goes through the raw bits to the host format.
  return x87_reference::ToHardware(extended::BitsOf(value));
}
#else
void UseExtendedArithmetic() {
  extended::LoadMaskedEnvironment();
}

void ClearFaults() {
  feclearexcept(FE_ALL_EXCEPT);
}

RaisedFaults Faults() {
  // Only invalid, divide-by-zero and overflow count; inexact and underflow flags are ignored.
  return {fetestexcept(FE_INVALID | FE_DIVBYZERO) != 0, fetestexcept(FE_OVERFLOW) != 0};
}

long double AsLongDouble(extended::Extended value) {
  // In this build the value is returned as it is.
  return value;
}
#endif

Progress::Progress(const char* name, SweepRange range, std::uint64_t report_every)
    : name_(name),
      range_(range),
      report_every_(report_every),
      next_report_(range.from + report_every),
      start_(std::chrono::steady_clock::now()) {}

double Progress::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Progress::Advance(std::uint64_t next, std::uint64_t checked) {
  // A step that passes several report points prints one line: every 16 from 0, Advance(40) moves
  // next_report_ from 16 to 48.
  if (next < next_report_) return;
  while (next_report_ <= next) next_report_ += report_every_;
  std::printf("%s [0x%llx, 0x%llx): done below 0x%llx, %llu checked, %.0f s\n", name_,
              static_cast<unsigned long long>(range_.from),
              static_cast<unsigned long long>(range_.to), static_cast<unsigned long long>(next),
              static_cast<unsigned long long>(checked), Seconds());
  // Flushing makes each line reach the log at once when stdout is a file or pipe.
  std::fflush(stdout);
}

void PrintEscaped(std::FILE* out, std::string_view text) {
  std::fputc('"', out);
  for (unsigned char c : text) {
    // Quote and backslash are escaped too, so every \xNN in a report is unambiguous; a tab prints
    // as \x09.
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      std::fputc(c, out);
    } else {
      std::fprintf(out, "\\x%02X", c);
    }
  }
  std::fputc('"', out);
}

}  // namespace exhaustive
