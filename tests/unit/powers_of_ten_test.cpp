#include "console/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#ifdef TEGRIX_HAVE_GMP
#include <gmpxx.h>
#endif

namespace {

#ifdef TEGRIX_HAVE_GMP

struct Table {
  const char* name;
  const long double* entries;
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

#endif

// Each entry must be the exact power of ten rounded to the nearest value with a 64-bit
// significand, ties to the even significand; up to 10^27 the power itself.
TEST(PowersOfTen, EveryEntryIsTheExactPowerCorrectlyRounded) {
#ifndef TEGRIX_HAVE_GMP
  GTEST_SKIP() << "GMP was not found; the exact check needs its whole numbers";
#else
  const Table tables[] = {
      {"small", console::kSmallPowers, 32, 1},
      {"medium", console::kMediumPowers, 16, 32},
      {"large", console::kLargePowers, 10, 512},
  };
  for (const Table& table : tables) {
    for (int i = 0; i < table.count; ++i) {
      int power = table.step * i;
      SCOPED_TRACE(::testing::Message() << table.name << " entry " << i << ", 10^" << power);
      Parts parts = Split(table.entries[i]);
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
#endif
}

// The three factors come in their order, each rounded: 10^40 is 10^8 times the rounded
// 10^32, not the nearest value to 10^40; the exact product is only reached where no
// rounding happens.
TEST(PowersOfTen, ScalingAppliesTheFactorsInTurn) {
  EXPECT_EQ(console::ScaleByPowerOfTen(3.0L, 5), 300000.0L);
  EXPECT_EQ(console::ScaleByPowerOfTen(300000.0L, -5), 3.0L);
  EXPECT_EQ(console::ScaleByPowerOfTen(1.0L, 40), 1e8L * console::kMediumPowers[1]);
  EXPECT_EQ(console::ScaleByPowerOfTen(1.0L, -40), 1.0L / 1e8L / console::kMediumPowers[1]);
  EXPECT_EQ(console::ScaleByPowerOfTen(7.0L, 1100), 7.0L * console::kSmallPowers[1100 % 32] *
                                                        console::kMediumPowers[(1100 / 32) % 16] *
                                                        console::kLargePowers[2]);
  EXPECT_EQ(console::ScaleByPowerOfTen(7.0L, -1100), 7.0L / console::kSmallPowers[1100 % 32] /
                                                         console::kMediumPowers[(1100 / 32) % 16] /
                                                         console::kLargePowers[2]);
}

}  // namespace
