// What the two exhaustive sweeps share: the part of the input space a process takes, the
// extended arithmetic set up as the program sets it but with its faults masked, so that a
// fault shows as a flag the sweep checks (the x87 unit's own flags, or, with the software
// arithmetic, the faults it hands over, each operation going on with its masked result), and
// the progress lines in the log.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "extended/extended.h"

namespace exhaustive {

// The inputs [from, to) of one process, out of [0, total).
struct SweepRange {
  std::uint64_t from;
  std::uint64_t to;
};

// Reads "FROM TO" from the command line (decimal or 0x hexadecimal); no arguments means the
// whole space. Ends the process with a usage line on anything else.
SweepRange ParseRange(int argc, char** argv, std::uint64_t total, const char* usage);

// 64-bit significand, round to nearest, every fault masked and recorded.
void UseExtendedArithmetic();

// The faults raised since the last ClearFaults.
struct RaisedFaults {
  bool invalid_or_division;
  bool overflow;
};
void ClearFaults();
RaisedFaults Faults();

// A value of the program's extended type as the host's long double (the sweeps run on x86-64,
// where that is the same format), for the models in MPFR.
long double AsLongDouble(extended::Extended value);

// Prints a progress line now and then, and the final line, to standard output.
class Progress {
 public:
  Progress(const char* name, SweepRange range, std::uint64_t report_every);

  // All inputs below `next` are done.
  void Advance(std::uint64_t next, std::uint64_t checked);
  double Seconds() const;

 private:
  const char* name_;
  SweepRange range_;
  std::uint64_t report_every_;
  std::uint64_t next_report_;
  std::chrono::steady_clock::time_point start_;
};

// Appends `text` to a report line with bytes outside printable ASCII as \xNN.
void PrintEscaped(std::FILE* out, std::string_view text);

}  // namespace exhaustive
