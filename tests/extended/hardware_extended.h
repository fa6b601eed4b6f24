// The x87 unit itself as the reference for the software extended arithmetic: each operation
// runs on the hardware with every exception masked, and reports the exceptions it raised in
// the bits the software type uses. Only for x86 machines.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended/soft_extended.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the reference needs the hardware 80-bit extended format");

namespace x87_reference {

using namespace extended;

inline long double ToHardware(SoftExtended value) {
  long double hardware = 0.0L;
  std::memcpy(&hardware, &value.significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&hardware) + 8, &value.sign_exponent, 2);
  return hardware;
}

inline SoftExtended FromHardware(long double value) {
  SoftExtended soft;
  std::memcpy(&soft.significand, &value, 8);
  std::memcpy(&soft.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return soft;
}

inline bool SameBits(SoftExtended a, SoftExtended b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// Masks every x87 exception for the life of the object (64-bit significand, round to nearest),
// and restores the control word the thread had before.
class MaskedHardware {
 public:
  MaskedHardware() {
    asm volatile("fnstcw %0" : "=m"(saved_));
    std::uint16_t masked = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(masked));
  }
  ~MaskedHardware() { asm volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }
  MaskedHardware(const MaskedHardware&) = delete;
  MaskedHardware& operator=(const MaskedHardware&) = delete;

 private:
  std::uint16_t saved_;
};

constexpr unsigned kReportedExceptions = kInvalidOperation | kDivisionByZero | kOverflow;

// The operations below clear the status word, run one instruction on operands loaded from
// memory and read the status word back, all in one block the compiler cannot move code into.
#define TEGRIX_X87_BINARY(name, instruction)                     \
  inline SoftOutcome name(SoftExtended a, SoftExtended b) {      \
    long double x = ToHardware(a), y = ToHardware(b), result;    \
    std::uint16_t status;                                        \
    asm volatile(                                                \
        "fnclex\n\t"                                             \
        "fldt %2\n\t"                                            \
        "fldt %3\n\t" instruction                                \
        "\n\t"                                                   \
        "fstpt %0\n\t"                                           \
        "fnstsw %1"                                              \
        : "=m"(result), "=m"(status)                             \
        : "m"(x), "m"(y));                                       \
    return {FromHardware(result), status & kReportedExceptions}; \
  }

// With x in st(1) and y in st(0): each instruction leaves x op y in st(0) after the pop.
// (For the popping forms the assembler's mnemonics are the reverse of the processor manual's:
// fsubrp here is the manual's fsubp, st(1) = st(1) - st(0).)
TEGRIX_X87_BINARY(HardwareAdd, "faddp %%st, %%st(1)")
TEGRIX_X87_BINARY(HardwareSubtract, "fsubrp %%st, %%st(1)")
TEGRIX_X87_BINARY(HardwareMultiply, "fmulp %%st, %%st(1)")
TEGRIX_X87_BINARY(HardwareDivide, "fdivrp %%st, %%st(1)")
#undef TEGRIX_X87_BINARY

inline SoftOutcome HardwareSquareRoot(SoftExtended value) {
  long double x = ToHardware(value), result;
  std::uint16_t status;
  asm volatile(
      "fnclex\n\t"
      "fldt %2\n\t"
      "fsqrt\n\t"
      "fstpt %0\n\t"
      "fnstsw %1"
      : "=m"(result), "=m"(status)
      : "m"(x));
  return {FromHardware(result), status & kReportedExceptions};
}

inline DoubleOutcome HardwareToDouble(SoftExtended value) {
  long double x = ToHardware(value);
  double result;
  std::uint16_t status;
  asm volatile(
      "fnclex\n\t"
      "fldt %2\n\t"
      "fstpl %0\n\t"
      "fnstsw %1"
      : "=m"(result), "=m"(status)
      : "m"(x));
  return {result, status & kReportedExceptions};
}

inline SoftOutcome HardwareFromDouble(double value) {
  long double result;
  std::uint16_t status;
  asm volatile(
      "fnclex\n\t"
      "fldl %2\n\t"
      "fstpt %0\n\t"
      "fnstsw %1"
      : "=m"(result), "=m"(status)
      : "m"(value));
  return {FromHardware(result), status & kReportedExceptions};
}

inline IntegerOutcome HardwareRoundToInteger(SoftExtended value) {
  long double x = ToHardware(value);
  std::int64_t result;
  std::uint16_t status;
  asm volatile(
      "fnclex\n\t"
      "fldt %2\n\t"
      "fistpll %0\n\t"
      "fnstsw %1"
      : "=m"(result), "=m"(status)
      : "m"(x));
  return {result, status & kReportedExceptions};
}

inline SoftExtended HardwareFromInteger(std::int64_t value) {
  long double result;
  asm volatile(
      "fildll %1\n\t"
      "fstpt %0"
      : "=m"(result)
      : "m"(value));
  return FromHardware(result);
}

// The quiet comparison: the condition bits C3, C2 and C0 of the status word tell equal,
// unordered and less.
inline OrderingOutcome HardwareCompare(SoftExtended a, SoftExtended b) {
  long double x = ToHardware(a), y = ToHardware(b);
  std::uint16_t status;
  asm volatile(
      "fnclex\n\t"
      "fldt %2\n\t"
      "fldt %1\n\t"
      "fucompp\n\t"
      "fnstsw %0"
      : "=m"(status)
      : "m"(x), "m"(y));
  bool c0 = (status & 0x0100) != 0, c2 = (status & 0x0400) != 0, c3 = (status & 0x4000) != 0;
  Ordering ordering = c2   ? Ordering::kUnordered
                      : c3 ? Ordering::kEqual
                      : c0 ? Ordering::kLess
                           : Ordering::kGreater;
  return {ordering, status & kReportedExceptions};
}

// Sine and cosine on the hardware, reported as the program takes them: an argument the
// instruction leaves unreduced (magnitude 2^63 or more) gives 0.
inline long double HardwareSine(long double radians) {
  long double result = radians;
  std::uint16_t status;
  asm volatile(
      "fsin\n\t"
      "fnstsw %1"
      : "+t"(result), "=m"(status));
  return (status & 0x0400) ? 0.0L : result;
}

inline long double HardwareCosine(long double radians) {
  long double result = radians;
  std::uint16_t status;
  asm volatile(
      "fcos\n\t"
      "fnstsw %1"
      : "+t"(result), "=m"(status));
  return (status & 0x0400) ? 0.0L : result;
}

// Both from the one instruction the x86-64 programs once took (the same bits as the two above),
// for the cost comparison in bench/.
struct HardwareTurn {
  long double sine;
  long double cosine;
};

inline HardwareTurn HardwareSineAndCosine(long double radians) {
  long double sine;
  long double cosine;
  std::uint16_t status;
  asm volatile(
      "fsincos\n\t"
      "fnstsw %2"
      : "=t"(cosine), "=u"(sine), "=m"(status)
      : "0"(radians));
  if (status & 0x0400) return {0.0L, 0.0L};  // left unreduced: only the argument is there
  return {sine, cosine};
}

}  // namespace x87_reference
