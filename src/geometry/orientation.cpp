#include "geometry/orientation.h"

#include <bit>
#include <cstdint>

#include "extended/format.h"

namespace geometry {
namespace {

// The fast answer, where double arithmetic already decides. With every coordinate at most
// 2^500 in magnitude no difference or product can overflow (the program traps overflow), and
// above 2^-800 the products' underflow is far below the slack. The bound is the classic one
// for this expression: the computed determinant is within (3ε + 16ε²) of the sum of the
// products' magnitudes of the true one, ε = 2^-53.
constexpr double kLargestFiltered = 0x1p500;
constexpr double kSmallestDecided = 0x1p-800;
constexpr double kRelativeBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;

double Magnitude(double v) {
  return v < 0 ? -v : v;
}

bool Filterable(Point p) {
  return Magnitude(p.x) <= kLargestFiltered && Magnitude(p.y) <= kLargestFiltered;
}

// The exact value, as the integer sum of six products ax·by - ax·cy + bx·cy - bx·ay + cx·ay -
// cx·by (the expanded determinant; its ax·ay terms cancel). A double is m × 2^e with m below
// 2^53 and e >= -1074, so every product is an integer of at most 106 bits times 2^e with
// e >= -2148, and below 2^2048: the sum fits a two's complement integer of 67 words whose
// lowest bit is worth 2^-2148.
constexpr int kLowestExponent = -2148;
constexpr int kWords = 67;

struct Decomposed {
  bool negative;
  std::uint64_t m;
  int e;
};

Decomposed Decompose(double value) {
  extended::format::DoubleFields fields = extended::format::DecodeDouble(value);
  extended::format::DoubleSignificand exact = extended::format::SignificandOf(fields);
  return {fields.negative, exact.significand, exact.exponent};
}

struct ExactSum {
  std::uint64_t words[kWords] = {};

  // Adds or subtracts p·q.
  void Add(double p, double q, bool subtract) {
    Decomposed a = Decompose(p), b = Decompose(q);
    unsigned __int128 product = static_cast<unsigned __int128>(a.m) * b.m;
    if (product == 0) return;
    bool negative = (a.negative != b.negative) != subtract;
    int position = a.e + b.e - kLowestExponent;
    int word = position / 64, shift = position % 64;
    // The product shifted into place spans three words.
    const std::uint64_t part[3] = {
        static_cast<std::uint64_t>(product << shift),
        static_cast<std::uint64_t>((product << shift) >> 64),
        shift == 0 ? 0 : static_cast<std::uint64_t>(product >> (128 - shift)),
    };
    if (negative) {
      Subtract(part, word);
    } else {
      Add(part, word);
    }
  }

  void Add(const std::uint64_t part[3], int word) {
    unsigned carry = 0;
    for (int k = word; k < kWords; ++k) {
      std::uint64_t addend = k - word < 3 ? part[k - word] : 0;
      if (k - word >= 3 && carry == 0) break;
      std::uint64_t sum = words[k] + addend;
      unsigned next = sum < addend;
      words[k] = sum + carry;
      next += words[k] < sum;
      carry = next;
    }
  }

  void Subtract(const std::uint64_t part[3], int word) {
    unsigned borrow = 0;
    for (int k = word; k < kWords; ++k) {
      std::uint64_t subtrahend = k - word < 3 ? part[k - word] : 0;
      if (k - word >= 3 && borrow == 0) break;
      std::uint64_t difference = words[k] - subtrahend;
      unsigned next = words[k] < subtrahend;
      next += difference < borrow;
      words[k] = difference - borrow;
      borrow = next;
    }
  }

  int Sign() const {
    if (static_cast<std::int64_t>(words[kWords - 1]) < 0) return -1;
    for (int k = kWords - 1; k >= 0; --k) {
      if (words[k] != 0) return 1;
    }
    return 0;
  }
};

int ExactOrientation(Point a, Point b, Point c) {
  ExactSum sum;
  sum.Add(a.x, b.y, false);
  sum.Add(a.x, c.y, true);
  sum.Add(b.x, c.y, false);
  sum.Add(b.x, a.y, true);
  sum.Add(c.x, a.y, false);
  sum.Add(c.x, b.y, true);
  return sum.Sign();
}

}  // namespace

int Orientation(Point a, Point b, Point c) {
  if (Filterable(a) && Filterable(b) && Filterable(c)) {
    double left = (b.x - a.x) * (c.y - a.y);
    double right = (b.y - a.y) * (c.x - a.x);
    double determinant = left - right;
    double bound = kRelativeBound * (Magnitude(left) + Magnitude(right));
    if (bound >= kSmallestDecided * kRelativeBound) {
      if (determinant > bound) return 1;
      if (-determinant > bound) return -1;
    }
  }
  return ExactOrientation(a, b, c);
}

}  // namespace geometry
