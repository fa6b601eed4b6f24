#include "extended/soft_extended.h"

#include <bit>
#include <cstring>

namespace extended {
namespace {

using Wide = unsigned __int128;

using format::kIndefinite;
using format::kIntegerBit;
using format::kQuietBit;
using format::kSignBit;
constexpr int kBias = format::kExponentBias;
constexpr int kLargestBiased = format::kExponentMask;

// How an encoding reads. Unnormals and the pseudo-NaNs and pseudo-infinities (integer bit
// clear with a nonzero exponent) are not operands the unit accepts: they are invalid.
enum class Kind { kZero, kFinite, kInfinity, kQuietNan, kSignallingNan, kUnsupported };

// A finite nonzero value is significand × 2^(exponent − 63), with bit 63 of the significand
// set: denormals are brought into that form as well.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

int LeadingZeros(std::uint64_t value) {
  return __builtin_clzll(value);
}

int LeadingZeros(Wide value) {
  std::uint64_t high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? LeadingZeros(high) : 64 + LeadingZeros(static_cast<std::uint64_t>(value));
}

Unpacked Unpack(SoftExtended value) {
  Unpacked u{Kind::kFinite, (value.sign_exponent & kSignBit) != 0,
             (value.sign_exponent & kLargestBiased) - kBias, value.significand};
  int biased = value.sign_exponent & kLargestBiased;
  if (biased == 0) {
    if (u.significand == 0) {
      u.kind = Kind::kZero;
      return u;
    }
    // Denormals (and the pseudo-denormals that have the integer bit) sit at the exponent of
    // the smallest normal.
    int shift = LeadingZeros(u.significand);
    u.significand <<= shift;
    u.exponent = 1 - kBias - shift;
  } else if ((u.significand & kIntegerBit) == 0) {
    u.kind = Kind::kUnsupported;
  } else if (biased == kLargestBiased) {
    if ((u.significand << 1) == 0) {
      u.kind = Kind::kInfinity;
    } else {
      u.kind = (u.significand & kQuietBit) != 0 ? Kind::kQuietNan : Kind::kSignallingNan;
    }
  }
  return u;
}

bool IsNan(Kind kind) {
  return kind == Kind::kQuietNan || kind == Kind::kSignallingNan;
}

SoftExtended Zero(bool negative) {
  return {0, static_cast<std::uint16_t>(negative ? kSignBit : 0)};
}

SoftExtended Infinity(bool negative) {
  return {kIntegerBit, static_cast<std::uint16_t>(kLargestBiased | (negative ? kSignBit : 0))};
}

SoftExtended Quieted(SoftExtended nan) {
  return {nan.significand | kQuietBit, nan.sign_exponent};
}

// The result of an operation with a NaN or an unsupported operand, if it has one: the
// unsupported encodings and the signalling NaNs are invalid operations; a NaN result is the
// NaN operand made quiet, of two NaNs of the same kind the one with the larger significand.
bool SpecialOperands(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub,
                     SoftOutcome& outcome) {
  if (ua.kind == Kind::kUnsupported || ub.kind == Kind::kUnsupported) {
    outcome = {kIndefinite, kInvalidOperation};
    return true;
  }
  if (!IsNan(ua.kind) && !IsNan(ub.kind)) return false;
  unsigned exceptions =
      ua.kind == Kind::kSignallingNan || ub.kind == Kind::kSignallingNan ? kInvalidOperation : 0;
  SoftExtended nan;
  if (IsNan(ua.kind) && IsNan(ub.kind)) {
    if (ua.kind != ub.kind) {
      nan = ua.kind == Kind::kQuietNan ? a : b;  // a quiet NaN wins over a signalling one
    } else if (a.significand != b.significand) {
      nan = a.significand > b.significand ? a : b;
    } else {
      nan = (a.sign_exponent & kSignBit) == 0 ? a : b;  // equal payloads: the positive one
    }
  } else {
    nan = IsNan(ua.kind) ? a : b;
  }
  outcome = {Quieted(nan), exceptions};
  return true;
}

// The layout of a binary format for rounding: significand bits, and the exponents of its
// smallest and largest normal values.
struct Format {
  int precision;
  int min_exponent;
  int max_exponent;
};
constexpr Format kExtendedFormat = {64, 1 - kBias, kBias};
constexpr Format kDoubleFormat = {53, -1022, 1023};

// A rounded finite value: significand × 2^(exponent − precision + 1), where the significand
// has `precision` bits when the value is normal and fewer when it lies on the denormal grid
// (the exponent is then the smallest normal one). A zero significand is a zero.
struct Rounded {
  std::uint64_t significand;
  int exponent;
  bool overflow;
};

// Rounds m × 2^scale (m nonzero) to the format, to nearest with ties to even. Values below
// the normal range are rounded once, on the denormal grid, as the unit does with underflow
// masked. The lowest bit of m may stand in for further nonzero bits below it (a sticky bit):
// every boundary the rounding looks at lies at least 63 bits higher, so the result is the
// same.
Rounded RoundToFormat(Wide m, int scale, Format format) {
  int shift = LeadingZeros(m);
  m <<= shift;
  int exponent = scale + 127 - shift;  // of the leading bit
  int kept = format.precision;
  if (exponent < format.min_exponent) kept -= format.min_exponent - exponent;
  Rounded rounded = {0, exponent < format.min_exponent ? format.min_exponent : exponent, false};
  if (kept <= 0) {
    // Below the smallest denormal step: only a value above half of it rounds up to it.
    const Wide half = Wide{1} << 127;
    if (kept == 0 && m != half) rounded.significand = 1;
  } else {
    int drop = 128 - kept;
    Wide kept_bits = m >> drop;
    Wide rest = m & ((Wide{1} << drop) - 1);
    Wide half = Wide{1} << (drop - 1);
    if (rest > half || (rest == half && (kept_bits & 1) != 0)) ++kept_bits;
    if (kept_bits >> format.precision) {  // carried into a new leading bit
      kept_bits >>= 1;
      ++rounded.exponent;
    }
    rounded.significand = static_cast<std::uint64_t>(kept_bits);
  }
  rounded.overflow = rounded.exponent > format.max_exponent;
  return rounded;
}

SoftOutcome PackExtended(bool negative, const Rounded& rounded) {
  if (rounded.overflow) return {Infinity(negative), kOverflow};
  int biased = (rounded.significand & kIntegerBit) != 0 ? rounded.exponent + kBias : 0;
  return {{rounded.significand, static_cast<std::uint16_t>(biased | (negative ? kSignBit : 0))}, 0};
}

// Out of line, so that the common case below needs no stack frame of its own.
[[gnu::noinline]] SoftOutcome RoundExtendedThroughFormat(bool negative, Wide m, int scale) {
  return PackExtended(negative, RoundToFormat(m, scale, kExtendedFormat));
}

// The common case first: a result that lands in the normal range, below the largest binade,
// keeps its 64 top bits and rounds on the 64 below them, and rounding up cannot overflow.
// Everything else goes through RoundToFormat.
inline SoftOutcome RoundExtended(bool negative, Wide m, int scale) {
  int shift = LeadingZeros(m);
  int exponent = scale + 127 - shift;  // of the leading bit
  if (exponent >= kExtendedFormat.min_exponent && exponent < kExtendedFormat.max_exponent) {
    Wide normalized = m << shift;
    std::uint64_t kept = static_cast<std::uint64_t>(normalized >> 64);
    std::uint64_t rest = static_cast<std::uint64_t>(normalized);
    if (format::RoundsUp(kept, rest >> 63, (rest << 1) != 0)) format::RoundUp(kept, exponent);
    return {{kept, static_cast<std::uint16_t>((exponent + kBias) | (negative ? kSignBit : 0))}, 0};
  }
  return RoundExtendedThroughFormat(negative, m, scale);
}

// A normal value: integer bit set, exponent field neither 0 nor the largest. Operations on two
// of them need none of Unpack's cases.
bool IsNormal(SoftExtended value) {
  int biased = value.sign_exponent & kLargestBiased;
  return biased != 0 && biased != kLargestBiased && (value.significand & kIntegerBit) != 0;
}

// What Unpack gives for a normal value.
Unpacked UnpackNormal(SoftExtended value) {
  return {Kind::kFinite, (value.sign_exponent & kSignBit) != 0,
          (value.sign_exponent & kLargestBiased) - kBias, value.significand};
}

// Aligns the smaller operand under the larger one: the larger's significand goes to bits
// 126..63, leaving one bit of headroom for a carry and 63 below it; what falls off the smaller
// one is kept as a sticky bit.
inline SoftOutcome AddMagnitudes(bool negative_a, const Unpacked& a, bool negative_b,
                                 const Unpacked& b) {
  const Unpacked* large = &a;
  const Unpacked* small = &b;
  bool negative_large = negative_a;
  bool negative_small = negative_b;
  if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
    large = &b;
    small = &a;
    negative_large = negative_b;
    negative_small = negative_a;
  }
  Wide m_large = Wide{large->significand} << 63;
  int distance = large->exponent - small->exponent;
  // Up to 63 places the smaller significand fits whole into the 63 bits below; further on, the
  // bits shifted off its bottom make the sticky bit. Done on 64 bits: a 128-bit shift by a
  // variable count is several instructions.
  Wide m_small;
  if (distance <= 63) {
    m_small = Wide{small->significand} << (63 - distance);
  } else if (distance < 127) {
    int lost = distance - 63;
    std::uint64_t shifted = small->significand >> lost;
    if ((small->significand << (64 - lost)) != 0) shifted |= 1;
    m_small = shifted;
  } else {
    m_small = 1;
  }
  int scale = large->exponent - 126;
  if (negative_large == negative_small)
    return RoundExtended(negative_large, m_large + m_small, scale);
  Wide difference = m_large - m_small;
  if (difference == 0) return {Zero(false), 0};  // x − x is +0 when rounding to nearest
  return RoundExtended(negative_large, difference, scale);
}

// Any operands; Add below takes two normal ones itself.
[[gnu::noinline]] SoftOutcome AddAnyOperands(SoftExtended a, SoftExtended b, bool subtract) {
  Unpacked ua = Unpack(a);
  Unpacked ub = Unpack(b);
  SoftOutcome outcome;
  if (SpecialOperands(a, ua, b, ub, outcome)) return outcome;  // a NaN keeps its own sign
  if (subtract) ub.negative = !ub.negative;
  if (ua.kind == Kind::kInfinity || ub.kind == Kind::kInfinity) {
    if (ua.kind == Kind::kInfinity && ub.kind == Kind::kInfinity && ua.negative != ub.negative) {
      return {kIndefinite, kInvalidOperation};
    }
    return {Infinity(ua.kind == Kind::kInfinity ? ua.negative : ub.negative), 0};
  }
  if (ua.kind == Kind::kZero && ub.kind == Kind::kZero) {
    return {Zero(ua.negative && ub.negative), 0};
  }
  if (ub.kind == Kind::kZero) return RoundExtended(ua.negative, ua.significand, ua.exponent - 63);
  if (ua.kind == Kind::kZero) return RoundExtended(ub.negative, ub.significand, ub.exponent - 63);
  return AddMagnitudes(ua.negative, ua, ub.negative, ub);
}

inline SoftOutcome Add(SoftExtended a, SoftExtended b, bool subtract) {
  if (!IsNormal(a) || !IsNormal(b)) return AddAnyOperands(a, b, subtract);
  Unpacked ua = UnpackNormal(a);
  Unpacked ub = UnpackNormal(b);
  return AddMagnitudes(ua.negative, ua, ub.negative != subtract, ub);
}

// A number that orders magnitudes: zero lowest, then the finite values by exponent and
// significand (denormals are normalised by Unpack), then infinity.
Wide MagnitudeKey(const Unpacked& u) {
  constexpr int kBelowEveryExponent = 1 << 15;
  if (u.kind == Kind::kZero) return 0;
  if (u.kind == Kind::kInfinity) return Wide{1} << 100;
  return (Wide(u.exponent + kBelowEveryExponent) << 64) | u.significand;
}

// Any operands; SoftMultiply below takes two normal ones itself.
[[gnu::noinline]] SoftOutcome MultiplyAnyOperands(SoftExtended a, SoftExtended b) {
  Unpacked ua = Unpack(a);
  Unpacked ub = Unpack(b);
  SoftOutcome outcome;
  if (SpecialOperands(a, ua, b, ub, outcome)) return outcome;
  bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::kInfinity || ub.kind == Kind::kInfinity) {
    if (ua.kind == Kind::kZero || ub.kind == Kind::kZero) return {kIndefinite, kInvalidOperation};
    return {Infinity(negative), 0};
  }
  if (ua.kind == Kind::kZero || ub.kind == Kind::kZero) return {Zero(negative), 0};
  Wide product = Wide{ua.significand} * ub.significand;
  return RoundExtended(negative, product, ua.exponent + ub.exponent - 126);
}

}  // namespace

SoftOutcome SoftAdd(SoftExtended a, SoftExtended b) {
  return Add(a, b, false);
}

SoftOutcome SoftSubtract(SoftExtended a, SoftExtended b) {
  return Add(a, b, true);
}

SoftOutcome SoftMultiply(SoftExtended a, SoftExtended b) {
  if (!IsNormal(a) || !IsNormal(b)) return MultiplyAnyOperands(a, b);
  Unpacked ua = UnpackNormal(a);
  Unpacked ub = UnpackNormal(b);
  return RoundExtended(ua.negative != ub.negative, Wide{ua.significand} * ub.significand,
                       ua.exponent + ub.exponent - 126);
}

SoftOutcome SoftDivide(SoftExtended a, SoftExtended b) {
  Unpacked ua = Unpack(a);
  Unpacked ub = Unpack(b);
  SoftOutcome outcome;
  if (SpecialOperands(a, ua, b, ub, outcome)) return outcome;
  bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::kInfinity) {
    if (ub.kind == Kind::kInfinity) return {kIndefinite, kInvalidOperation};
    return {Infinity(negative), 0};
  }
  if (ub.kind == Kind::kInfinity) return {Zero(negative), 0};
  if (ub.kind == Kind::kZero) {
    if (ua.kind == Kind::kZero) return {kIndefinite, kInvalidOperation};
    return {Infinity(negative), kDivisionByZero};
  }
  if (ua.kind == Kind::kZero) return {Zero(negative), 0};
  // Two steps of 64 quotient bits each; the first may hold 65 bits. The leading bit of the
  // 128 kept is then bit 127, and the remainder becomes the sticky bit.
  Wide numerator = Wide{ua.significand} << 64;
  Wide high = numerator / ub.significand;
  Wide remainder = numerator % ub.significand;
  numerator = remainder << 64;
  Wide low = numerator / ub.significand;
  bool sticky = numerator % ub.significand != 0;
  Wide m;
  int scale = ua.exponent - ub.exponent - 128;
  if (high >> 64) {
    sticky = sticky || (low & 1) != 0;
    m = (high << 63) | (low >> 1);
    ++scale;
  } else {
    m = (high << 64) | low;
  }
  if (sticky) m |= 1;
  return RoundExtended(negative, m, scale);
}

// Digit by digit, two bits of the radicand per bit of the root: the remainder stays below
// 2 × root + 1, so it never needs more than 66 bits.
struct IntegerRoot {
  std::uint64_t root;
  Wide remainder;  // radicand − root²
};

IntegerRoot SquareRootOf(Wide radicand) {
  Wide root = 0;
  Wide remainder = 0;
  for (int i = 0; i < 64; ++i) {
    remainder = (remainder << 2) | (radicand >> 126);
    radicand <<= 2;
    Wide trial = (root << 2) | 1;
    root <<= 1;
    if (remainder >= trial) {
      remainder -= trial;
      root |= 1;
    }
  }
  return {static_cast<std::uint64_t>(root), remainder};
}

SoftOutcome SoftSquareRoot(SoftExtended a) {
  Unpacked u = Unpack(a);
  SoftOutcome outcome;
  if (SpecialOperands(a, u, a, u, outcome)) return outcome;
  if (u.kind == Kind::kZero) return {a, 0};
  if (u.negative) return {kIndefinite, kInvalidOperation};
  if (u.kind == Kind::kInfinity) return {a, 0};
  // The value is significand × 2^(exponent − 63). Shifted up by 64 or 63 bits to make the
  // power of two even, the radicand has 128 or 127 bits and its root exactly 64.
  int power = u.exponent - 63 - 64;
  Wide radicand = Wide{u.significand} << 64;
  if (power % 2 != 0) {
    radicand >>= 1;
    ++power;
  }
  IntegerRoot r = SquareRootOf(radicand);
  // The root lies in [root, root + 1); it is at or above root + 1/2 exactly when the
  // remainder exceeds root (radicand >= root² + root + 1/4, all integers), and never exactly
  // there. Two more bits, the half and a sticky bit, give the rounding all it needs.
  Wide m = (Wide{r.root} << 2) | (r.remainder > r.root ? 2 : 0) | (r.remainder != 0 ? 1 : 0);
  return RoundExtended(false, m, power / 2 - 2);
}

SoftOutcome SoftRound(bool negative, Wide m, int scale) {
  return RoundExtended(negative, m, scale);
}

OrderingOutcome SoftCompare(SoftExtended a, SoftExtended b) {
  Unpacked ua = Unpack(a);
  Unpacked ub = Unpack(b);
  if (ua.kind == Kind::kUnsupported || ub.kind == Kind::kUnsupported ||
      ua.kind == Kind::kSignallingNan || ub.kind == Kind::kSignallingNan) {
    return {Ordering::kUnordered, kInvalidOperation};
  }
  if (IsNan(ua.kind) || IsNan(ub.kind)) return {Ordering::kUnordered, 0};
  if (ua.kind == Kind::kZero && ub.kind == Kind::kZero) return {Ordering::kEqual, 0};
  bool negative_a = ua.negative && ua.kind != Kind::kZero;
  bool negative_b = ub.negative && ub.kind != Kind::kZero;
  if (negative_a != negative_b) return {negative_a ? Ordering::kLess : Ordering::kGreater, 0};
  Wide ka = MagnitudeKey(ua);
  Wide kb = MagnitudeKey(ub);
  if (ka == kb) return {Ordering::kEqual, 0};
  return {(ka > kb) != negative_a ? Ordering::kGreater : Ordering::kLess, 0};
}

SoftExtended SoftFromUnsigned(std::uint64_t value) {
  if (value == 0) return Zero(false);
  int shift = LeadingZeros(value);
  return {value << shift, static_cast<std::uint16_t>(63 - shift + kBias)};
}

SoftExtended SoftFromInteger(std::int64_t value) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) magnitude = 0 - magnitude;
  SoftExtended result = SoftFromUnsigned(magnitude);
  return value < 0 ? SoftNegate(result) : result;
}

DoubleOutcome SoftToDouble(SoftExtended value) {
  std::uint64_t sign = (value.sign_exponent & kSignBit) != 0 ? 1ull << 63 : 0;
  // The common case first: a normal value within the double's normal range, below its largest
  // binade, rounds on its 11 low bits, and rounding up cannot overflow.
  int exponent = (value.sign_exponent & kLargestBiased) - kBias;
  if ((value.significand & kIntegerBit) != 0 && exponent >= kDoubleFormat.min_exponent &&
      exponent < kDoubleFormat.max_exponent) {
    constexpr int kDropped = 64 - kDoubleFormat.precision;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
    std::uint64_t kept = value.significand >> kDropped;
    std::uint64_t rest = value.significand & ((std::uint64_t{1} << kDropped) - 1);
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
    // kept holds the hidden bit, so a carry out of the significand raises the exponent by one.
    std::uint64_t bits = sign + (static_cast<std::uint64_t>(exponent + 1022) << 52) + kept;
    return {std::bit_cast<double>(bits), 0};
  }
  Unpacked u = Unpack(value);
  std::uint64_t bits = sign;
  unsigned exceptions = 0;
  switch (u.kind) {
    case Kind::kZero:
      break;
    case Kind::kInfinity:
      bits |= 0x7FF0000000000000ull;
      break;
    case Kind::kUnsupported:
      bits = 0xFFF8000000000000ull;
      exceptions = kInvalidOperation;
      break;
    case Kind::kQuietNan:
    case Kind::kSignallingNan:
      bits |= 0x7FF8000000000000ull | ((u.significand >> 11) & 0xFFFFFFFFFFFFFull);
      if (u.kind == Kind::kSignallingNan) exceptions = kInvalidOperation;
      break;
    case Kind::kFinite: {
      Rounded rounded = RoundToFormat(u.significand, u.exponent - 63, kDoubleFormat);
      if (rounded.overflow) {
        bits |= 0x7FF0000000000000ull;
        exceptions = kOverflow;
        break;
      }
      constexpr std::uint64_t kHiddenBit = 1ull << 52;
      std::uint64_t biased = (rounded.significand & kHiddenBit) != 0
                                 ? static_cast<std::uint64_t>(rounded.exponent + 1023)
                                 : 0;
      bits |= (biased << 52) | (rounded.significand & (kHiddenBit - 1));
      break;
    }
  }
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return {result, exceptions};
}

IntegerOutcome SoftRoundToInteger(SoftExtended value) {
  constexpr std::int64_t kIntegerIndefinite = static_cast<std::int64_t>(kIntegerBit);
  Unpacked u = Unpack(value);
  if (u.kind == Kind::kZero) return {0, 0};
  if (u.kind != Kind::kFinite || u.exponent > 63) return {kIntegerIndefinite, kInvalidOperation};
  std::uint64_t magnitude;
  if (u.exponent < 0) {
    // Below 1: only a value above one half rounds to 1.
    magnitude = u.exponent == -1 && u.significand != kIntegerBit ? 1 : 0;
  } else {
    int drop = 63 - u.exponent;
    magnitude = drop == 0 ? u.significand : u.significand >> drop;
    if (drop > 0) {
      std::uint64_t rest = u.significand & ((1ull << drop) - 1);
      std::uint64_t half = 1ull << (drop - 1);
      if (rest > half || (rest == half && (magnitude & 1) != 0)) ++magnitude;
    }
  }
  if (magnitude > kIntegerBit || (magnitude == kIntegerBit && !u.negative)) {
    return {kIntegerIndefinite, kInvalidOperation};
  }
  std::int64_t result = static_cast<std::int64_t>(u.negative ? 0 - magnitude : magnitude);
  return {result, 0};
}

}  // namespace extended
