// Compares the software extended arithmetic with the x87 unit on seeded random operands:
// every operation on every pair must give the same bits and raise the same exceptions.
// Usage: soft_extended_sweep [pairs [seed]]   (defaults: 1000000 pairs, seed 1)
// Prints one line per operation with the counts, and the first mismatches in full; the exit
// status is 1 when anything differed.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended/extended_operands.h"
#include "extended/hardware_extended.h"

namespace {

using namespace extended;
using namespace x87_reference;

// Only the first ten mismatches of each operation are printed in full; later ones are still
// counted in the tally.
constexpr int kShownMismatches = 10;

// Counters for one operation. `faulted` counts operands on which the x87 result raised any
// exception, whether or not the software result agreed, so it shows how many special cases were
// actually exercised.
struct Tally {
  const char* name;
  std::uint64_t checked = 0;
  std::uint64_t faulted = 0;
  std::uint64_t mismatched = 0;
};

// Prints the sign-and-exponent word as four hex digits, then a colon and the 64-bit significand as
// sixteen, after a leading space.
void Show(SoftExtended value) {
  std::printf(" %04x:%016" PRIx64, value.sign_exponent, value.significand);
}

bool Same(const SoftOutcome& a, const SoftOutcome& b) {
  return a.exceptions == b.exceptions && SameBits(a.value, b.value);
}
// The double is compared byte for byte, so +0 and -0, or two NaNs with different payloads, count
// as different.
bool Same(const DoubleOutcome& a, const DoubleOutcome& b) {
  return a.exceptions == b.exceptions && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}
bool Same(const IntegerOutcome& a, const IntegerOutcome& b) {
  return a.exceptions == b.exceptions && a.value == b.value;
}
bool Same(const OrderingOutcome& a, const OrderingOutcome& b) {
  return a.exceptions == b.exceptions && a.ordering == b.ordering;
}

void ShowResult(const SoftOutcome& o) {
  Show(o.value);
  std::printf(" exceptions %x", o.exceptions);
}
void ShowResult(const DoubleOutcome& o) {
  std::uint64_t bits;
  std::memcpy(&bits, &o.value, sizeof bits);
  std::printf(" %016" PRIx64 " exceptions %x", bits, o.exceptions);
}
void ShowResult(const IntegerOutcome& o) {
  std::printf(" %" PRId64 " exceptions %x", o.value, o.exceptions);
}
void ShowResult(const OrderingOutcome& o) {
  std::printf(" ordering %d exceptions %x", static_cast<int>(o.ordering), o.exceptions);
}

// `b` is null for the one-operand operations, so a mismatch line then shows only `a`.
template <typename Outcome>
void Check(Tally& tally, const Outcome& soft, const Outcome& hardware, SoftExtended a,
           const SoftExtended* b) {
  ++tally.checked;
  if (hardware.exceptions != 0) ++tally.faulted;
  if (Same(soft, hardware)) return;
  // The post-increment counts every mismatch but prints only the first ten: mismatches 0 to 9
  // print, and the eleventh sees 10 >= 10 and returns.
  if (tally.mismatched++ >= kShownMismatches) return;
  std::printf("MISMATCH %s:", tally.name);
  Show(a);
  if (b != nullptr) Show(*b);
  std::printf("\n  soft    ");
  ShowResult(soft);
  std::printf("\n  hardware");
  ShowResult(hardware);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // `strtoull` yields 0 for an argument with no digits, which runs no pairs.
  std::uint64_t pairs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  MaskedHardware masked;
  // The same seed gives the same operands, so a mismatch can be reproduced.
  OperandSource source(seed);
  Tally add{"add"}, subtract{"subtract"}, multiply{"multiply"}, divide{"divide"},
      square_root{"square root"}, compare{"compare"}, to_double{"to double"},
      from_double{"from double"}, round{"round to integer"}, from_integer{"from integer"};
  for (std::uint64_t i = 0; i < pairs; ++i) {
    SoftExtended a = source.Next();
    SoftExtended b = source.Partner(a);
    Check(add, SoftAdd(a, b), HardwareAdd(a, b), a, &b);
    Check(subtract, SoftSubtract(a, b), HardwareSubtract(a, b), a, &b);
    Check(multiply, SoftMultiply(a, b), HardwareMultiply(a, b), a, &b);
    Check(divide, SoftDivide(a, b), HardwareDivide(a, b), a, &b);
    Check(square_root, SoftSquareRoot(a), HardwareSquareRoot(a), a, nullptr);
    Check(compare, SoftCompare(a, b), HardwareCompare(a, b), a, &b);
    Check(to_double, SoftToDouble(a), HardwareToDouble(a), a, nullptr);
    // Integer stores mostly within range: a scaled down to at most 2^64.
    SoftExtended in_range = a;
    // Keeps the sign bit and rewrites only a finite exponent too large for a 64-bit integer; for
    // example, biased 16500 is replaced. Biased 0x7FFF, infinity or NaN, is left as it is so those
    // cases still reach the rounding check.
    int biased = a.sign_exponent & 0x7FFF;
    if (biased > 16383 + 64 && biased != 0x7FFF) {
      in_range.sign_exponent =
          static_cast<std::uint16_t>((a.sign_exponent & 0x8000) | (16383 - 2 + source.Below(67)));
    }
    Check(round, IntegerOutcome{SoftRoundToInteger(in_range)}, HardwareRoundToInteger(in_range),
          in_range, nullptr);
    // Arbitrary bit patterns also produce NaNs, infinities and subnormals. `d_bits` stores the raw
    // bits in the significand field only so that `Show` can print them.
    double d = std::bit_cast<double>(source.Bits());
    SoftExtended d_bits = {std::bit_cast<std::uint64_t>(d), 0};
    Check(from_double, SoftFromDouble(d), HardwareFromDouble(d), d_bits, nullptr);
    // A random arithmetic shift spreads magnitudes from 0 and -1 up to the full 64-bit range,
    // instead of nearly all being close to 2^63.
    std::int64_t n = static_cast<std::int64_t>(source.Bits()) >> source.Below(64);
    SoftExtended n_bits = {static_cast<std::uint64_t>(n), 0};
    // Both sides are given exception flags of 0, so only the converted values are compared.
    Check(from_integer, SoftOutcome{SoftFromInteger(n), 0}, SoftOutcome{HardwareFromInteger(n), 0},
          n_bits, nullptr);
  }
  bool clean = true;
  for (const Tally* t : {&add, &subtract, &multiply, &divide, &square_root, &compare, &to_double,
                         &round, &from_double, &from_integer}) {
    std::printf("%-17s %12" PRIu64 " checked %12" PRIu64 " faulted %10" PRIu64 " mismatched\n",
                t->name, t->checked, t->faulted, t->mismatched);
    // One mismatch in any operation makes the exit status 1.
    clean = clean && t->mismatched == 0;
  }
  return clean ? 0 : 1;
}
