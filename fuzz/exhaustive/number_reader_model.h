// The reading rules for one token, worked with MPFR: the token syntax, the mantissa digits
// accumulated as ten times the total plus the digit, and the scaling by powers of ten, each
// operation rounded as the extended format rounds it.
#pragma once

#include <string_view>

#include "extended_model.h"

namespace exhaustive {

class NumberReaderModel {
 public:
  NumberReaderModel() = default;
  NumberReaderModel(const NumberReaderModel&) = delete;
  NumberReaderModel& operator=(const NumberReaderModel&) = delete;

  // Converts a whole token. False when it breaks the syntax; otherwise value() holds the
  // result and overflowed() tells whether an operation overflowed the extended range.
  bool Convert(std::string_view token);

  mpfr_srcptr value() const { return value_.get(); }
  bool overflowed() const { return overflowed_; }

 private:
  void AddDigit(char digit);

  PowersOfTen powers_;
  ExtendedReal value_;
  bool overflowed_ = false;
};

}  // namespace exhaustive
