// The extended type computed with integers (extended/soft_extended.h): every operation checks
// the exceptions it raised and hands an invalid operation, a division by zero or an overflow
// to the fault handler the floating-point set-up registered, at the operation itself, as the
// hardware's trap would. Included through extended/extended.h.
#pragma once

#include <cstdint>

#include "extended/soft_extended.h"

namespace extended {

// Delivers the fault for a nonzero set of exceptions. It comes back only before the
// floating-point set-up, while faults are still masked; the result is then the masked one.
void RaiseExceptions(unsigned exceptions);

class Extended {
 public:
  Extended() = default;
  // Widening a double is exact, as the hardware's load is.
  constexpr Extended(double value) : bits_(Checked(SoftFromDouble(value))) {}
  constexpr explicit Extended(SoftExtended bits) : bits_(bits) {}

  constexpr SoftExtended Bits() const { return bits_; }

  friend Extended operator+(Extended a, Extended b) {
    return Extended(Checked(SoftAdd(a.bits_, b.bits_)));
  }
  friend Extended operator-(Extended a, Extended b) {
    return Extended(Checked(SoftSubtract(a.bits_, b.bits_)));
  }
  friend Extended operator*(Extended a, Extended b) {
    return Extended(Checked(SoftMultiply(a.bits_, b.bits_)));
  }
  friend Extended operator/(Extended a, Extended b) {
    return Extended(Checked(SoftDivide(a.bits_, b.bits_)));
  }
  friend Extended operator-(Extended a) { return Extended(SoftNegate(a.bits_)); }

  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  friend bool operator==(Extended a, Extended b) { return Compare(a, b) == Ordering::kEqual; }
  friend bool operator<(Extended a, Extended b) { return Compare(a, b) == Ordering::kLess; }
  friend bool operator>(Extended a, Extended b) { return Compare(a, b) == Ordering::kGreater; }
  friend bool operator<=(Extended a, Extended b) { return b > a || a == b; }
  friend bool operator>=(Extended a, Extended b) { return a > b || a == b; }

 private:
  static constexpr SoftExtended Checked(SoftOutcome outcome) {
    if (outcome.exceptions != 0) RaiseExceptions(outcome.exceptions);
    return outcome.value;
  }
  static Ordering Compare(Extended a, Extended b) {
    OrderingOutcome outcome = SoftCompare(a.bits_, b.bits_);
    if (outcome.exceptions != 0) RaiseExceptions(outcome.exceptions);
    return outcome.ordering;
  }

  SoftExtended bits_;
};

constexpr Extended FromParts(std::uint64_t significand, int exponent) {
  return Extended(SoftExtended{
      significand,
      static_cast<std::uint16_t>(exponent + format::kSignificandBits - 1 + format::kExponentBias)});
}

inline Extended FromUnsigned(std::uint64_t value) {
  return Extended(SoftFromUnsigned(value));
}

constexpr Extended Infinity() {
  return Extended(SoftExtended{format::kIntegerBit, format::kExponentMask});
}

inline SoftExtended BitsOf(Extended value) {
  return value.Bits();
}

inline Extended FromBits(SoftExtended bits) {
  return Extended(bits);
}

double StoreDouble(Extended value);
long long RoundToInteger(Extended value);

}  // namespace extended
