// Powers of ten for scaling numbers in and out of decimal. Each entry is the exact power
// rounded to the nearest value with a 64-bit significand (ties to even); the entries up to
// 10^27 are exact. They are written as constants, never computed at run time, because
// repeated multiplication would pile up rounding errors.
#pragma once

#include "extended/extended.h"

namespace console {

inline constexpr extended::Extended kTen = 10.0;

inline constexpr int kSmallPowerCount = 32;
inline constexpr int kMediumPowerCount = 16;
inline constexpr int kLargePowerCount = 10;
// The step of the medium and of the large table: 10^32 and 10^512.
inline constexpr int kMediumStep = kSmallPowerCount;
inline constexpr int kLargeStep = kMediumStep * kMediumPowerCount;

// 10^0 .. 10^31.
extern const extended::Extended kSmallPowers[kSmallPowerCount];
// 10^(32 * i) for i = 0 .. 15.
extern const extended::Extended kMediumPowers[kMediumPowerCount];
// 10^(512 * i) for i = 0 .. 9.
extern const extended::Extended kLargePowers[kLargePowerCount];

// Multiplies (scale > 0) or divides (scale < 0) by 10^|scale| in three rounded steps: by
// 10^(m mod 32), then 10^(32 * ((m div 32) mod 16)), then 10^(512 * (m div 512)), skipping
// the factors that are 1. |scale| must be below 5120.
extended::Extended ScaleByPowerOfTen(extended::Extended value, int scale);

}  // namespace console
