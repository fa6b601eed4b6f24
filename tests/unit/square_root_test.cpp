// The program's square root, as each build computes it (the unit's instruction or the software
// root): the bits of roots worked out by hand. The software root is compared with the unit's
// instruction operand by operand in soft_extended_test.cpp.
#include "extended/square_root.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace extended {
namespace {

TEST(SquareRoot, GivesTheCorrectlyRoundedRoot) {
  const struct {
    const char* name;
    Extended operand;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  } cases[] = {
      {"2", Extended(2.0), 0xB504F333F9DE6484, 0x3FFF},
      {"2.25", Extended(2.25), 0xC000000000000000, 0x3FFF},
      {"1 + 2^-62", FromParts(0x8000000000000002, -63), 0x8000000000000001, 0x3FFF},
      {"3-4-5 hypotenuse squared", Extended(9.0) + Extended(16.0), 0xA000000000000000, 0x4001},
      {"smallest double denormal", Extended(0x1p-1074), 0x8000000000000000, 0x3FFF - 537},
      {"-0", Extended(-0.0), 0, 0x8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoftExtended bits = BitsOf(SquareRoot(c.operand));
    EXPECT_EQ(bits.significand, c.significand);
    EXPECT_EQ(bits.sign_exponent, c.sign_exponent);
  }
}

}  // namespace
}  // namespace extended
