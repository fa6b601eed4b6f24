// Writing a double in fixed notation with a given number of decimals, right-aligned in a
// field. The digits come from an 18-digit string of the value scaled in extended precision,
// rounded half away from zero on that string; magnitudes of 2^120 and more fall back to an
// exponent form whose length follows the field width.
#pragma once

#include <cstdint>

namespace console {

inline constexpr std::int32_t kLongestDecimals = 216;
inline constexpr std::int32_t kLongestRealText = 255;

// Builds the text of `value` (without the field's blanks) into `text` and returns its length.
std::int32_t FormatReal(double value, std::int32_t width, std::int32_t decimals,
                        char (&text)[kLongestRealText]);

// Appends the text of `value` to standard output, right-aligned in a field of `width`.
void WriteReal(double value, std::int32_t width, std::int32_t decimals);

}  // namespace console
