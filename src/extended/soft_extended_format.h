// The bit layout the software extended arithmetic works on.
#pragma once

#include <cstdint>

namespace extended {

// The x87 80-bit extended format as the hardware lays it out in memory: a 64-bit significand
// with an explicit integer bit, then sign (bit 15) and a 15-bit exponent biased by 16383.
struct SoftExtended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

}  // namespace extended
