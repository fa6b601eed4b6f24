// Reading one decimal number: blanks and line ends are skipped, then one token of at most 64
// characters is taken and converted in 80-bit extended precision.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/input_source.h"
#include "console/io_error.h"
#include "extended/extended.h"

namespace console {

inline constexpr std::size_t kLongestToken = 64;

// The result of converting one token.
struct TokenValue {
  extended::Extended value;
  bool valid;  // false: the token breaks the number syntax (value then 0)
};

// Converts a whole token: optional sign, digits, optional point and digits, optional
// exponent letter with optional sign and at least one digit; at least one character after
// the sign. The mantissa digits are accumulated exactly as ten-times-plus-digit in extended
// precision, then scaled by the powers of ten.
TokenValue ConvertToken(std::string_view token);

// What a token whose scaling would overflow the extended range (1e5000) gives: the overflow
// fault, as everywhere by default, or infinity, for a reader that refuses numbers beyond the
// double range itself.
enum class Overflow { kFaults, kInfinityBeyond };

// The result of reading one number from a source.
struct NumberRead {
  extended::Extended value;  // 0 when no token was read or the token is invalid
  // 0; kErrorBadNumber for an invalid token; else the code of a read of the source that failed
  // during this one (the value is then that of the token as far as it could be read).
  std::int32_t error;
};

// Skips blanks (codes 0 to 32 but 26), reads a token and converts it. At the end of the data
// gives 0 with no error. A token that breaks the syntax is consumed and gives kErrorBadNumber;
// so does a run of more than kLongestToken non-blank bytes, consumed whole.
//
// The bad number is also recorded as the pending code here, as the source records its own
// failures where they happen: so the code pending at the CheckIo that ends a line is the last
// failure in reading order, however many reads the line takes, with no caller putting codes
// in order. A caller that answers the bad number itself clears it (ClearIoError).
NumberRead ReadNumber(InputSource& source, Overflow overflow = Overflow::kFaults);

}  // namespace console
