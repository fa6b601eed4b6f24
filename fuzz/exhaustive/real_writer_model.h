// The writing rules for a double in fixed notation, worked on the exact value with MPFR:
// scaling into [1, 16) by powers of ten, the 18-digit string, rounding half away from zero on
// that string, the exponent form from 2^120 up, and the texts of the infinities and NaNs.
#pragma once

#include <cstdint>

#include "extended_model.h"

namespace exhaustive {

// The digit string of a finite value: its sign, the decimal exponent k taken out by the
// scaling, the leading position L and the digits d1..d18 (as numbers 0-9).
struct DigitString {
  bool negative = false;
  int k = 0;
  int digits[19] = {};  // digits[0] is L, digits[i] is di
};

inline constexpr int kModelTextSize = 300;

// The three kinds of text.
enum class TextForm { kFixed, kExponent, kSpecial };

// A text without the field's blanks.
struct ModelText {
  char bytes[kModelTextSize];
  int length = 0;
};

class RealWriterModel {
 public:
  RealWriterModel() = default;
  RealWriterModel(const RealWriterModel&) = delete;
  RealWriterModel& operator=(const RealWriterModel&) = delete;

  // The digit string of a finite double.
  DigitString Digits(double value);

  // The text of `value` for the width and decimals, from its digit string when it is finite.
  // The width matters only to the exponent form.
  static TextForm Layout(double value, const DigitString& string, std::int32_t width,
                         std::int32_t decimals, ModelText& text);

 private:
  PowersOfTen powers_;
  ExtendedReal scaled_;
  ExtendedReal product_;
};

}  // namespace exhaustive
