#include "console/powers_of_ten.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "extended/as_long_double.h"

namespace {

using x87_reference::AsLongDouble;
using x87_reference::FromLongDouble;

struct Table {
  const char* name;
  const extended::Extended* entries;
  int count;
  int step;  // entry i is 10^(step * i)
};

// An extended value as significand times a power of two.
struct Parts {
  std::uint64_t significand;
  int exponent;
  bool negative;
};

Parts Split(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  Parts parts;
  std::memcpy(&parts.significand, bytes, sizeof parts.significand);
  int sign_and_exponent = bytes[8] | (bytes[9] << 8);
  parts.negative = (sign_and_exponent & 0x8000) != 0;
  parts.exponent = (sign_and_exponent & 0x7FFF) - 16383 - 63;
  return parts;
}

mpz_class Significand(std::uint64_t significand) {
  mpz_class result(static_cast<unsigned long>(significand >> 32));
  result <<= 32;
  result += static_cast<unsigned long>(significand & 0xFFFFFFFFu);
  return result;
}

// Each entry must be the exact power of ten rounded to the nearest value with a 64-bit
// significand, ties to the even significand; up to 10^27 the power itself.
TEST(PowersOfTen, EveryEntryIsTheExactPowerCorrectlyRounded) {
  const Table tables[] = {
      {"small", console::kSmallPowers, console::kSmallPowerCount, 1},
      {"medium", console::kMediumPowers, console::kMediumPowerCount, console::kMediumStep},
      {"large", console::kLargePowers, console::kLargePowerCount, console::kLargeStep},
  };
  for (const Table& table : tables) {
    for (int i = 0; i < table.count; ++i) {
      int power = table.step * i;
      SCOPED_TRACE(::testing::Message() << table.name << " entry " << i << ", 10^" << power);
      Parts parts = Split(AsLongDouble(table.entries[i]));
      ASSERT_FALSE(parts.negative);
      ASSERT_NE(parts.significand >> 63, 0u) << "not a normal value";

      // Compare 10^power with significand * 2^exponent, both scaled to whole numbers, and
      // measure the distance in units of half a step of the last significand bit.
      mpz_class exact;
      mpz_ui_pow_ui(exact.get_mpz_t(), 10, static_cast<unsigned long>(power));
      int shift = (parts.exponent < 0 ? -parts.exponent : 0) + 1;
      mpz_class scaled_exact = exact << shift;
      mpz_class scaled_entry = Significand(parts.significand) << (parts.exponent + shift);
      mpz_class half_step = mpz_class(1) << (parts.exponent + shift - 1);
      mpz_class distance = abs(scaled_exact - scaled_entry);

      if (power <= 27) {
        EXPECT_EQ(distance, 0) << "should be exact";
      } else if (distance == half_step) {
        EXPECT_EQ(parts.significand % 2, 0u) << "a tie goes to the even significand";
      } else {
        EXPECT_LT(distance, half_step) << "not the nearest value";
      }
    }
  }
}

// The three factors come in their order, 10^(m mod 32), then 10^(32 x ((m div 32) mod 16)),
// then 10^(512 x (m div 512)), each operation rounded to 64 bits. The expected values were
// computed apart from this code, with MPFR at 64 bits from the exact powers of ten. In every
// row after the first two, taking the factors largest first ends one unit in the last place
// away, and in several the correctly rounded product 10^n x value differs too, so only this
// order passes.
TEST(PowersOfTen, ScalingAppliesTheFactorsInTurn) {
  struct Case {
    long double value;
    int scale;
    long double expected;
  };
  const Case cases[] = {
      {3.0L, 5, 0x9.27cp+15L},
      {300000.0L, -5, 3.0L},
      {1.0L, 1100, 0x8.b30752ea0b737cap+3651L},
      {3.0L, -40, 0xd.111c9d9981b542ap-135L},
      {7.0L, 40, 0xc.db6259c5788813ep+132L},
      {3.0L, -1100, 0xb.090b840bd54b266p-3656L},
      {7.0L, -300, 0x9.602de54cea76df1p-997L},
      {123456789.0L, 3333, 0xe.94191cf0267fd6ep+11095L},
      {9007199254740993.0L, 543, 0xd.ff02082051599dp+1853L},
      {18446744073709551615.0L, -4017, 0xe.12a66f160e0a78ep-13284L},
      {1234567890123456789.0L, -3333, 0x8.a5e554ca17a1037p-11015L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " scaled by 10^" << c.scale);
    EXPECT_EQ(AsLongDouble(console::ScaleByPowerOfTen(FromLongDouble(c.value), c.scale)),
              c.expected);
  }
}

}  // namespace
