// Texts that state a limit defined elsewhere, put together at compile time: the bytes people see
// are spelled out here, since they are the point.
#include "console/text_with_number.h"

#include <gtest/gtest.h>

#include "capture/file_texts.h"

namespace console {
namespace {

TEST(TextWithNumber, PutsTheNumberBetweenTheTwoTexts) {
  constexpr TextWithNumber kZero("[", 0, "]");
  constexpr TextWithNumber kNegative("", -2147483647 - 1, " left");
  constexpr TextWithNumber kLargest("at most ", 2147483647, "");
  EXPECT_EQ(kZero.View(), "[0]");
  EXPECT_EQ(kNegative.View(), "-2147483648 left");
  EXPECT_EQ(kLargest.View(), "at most 2147483647");
}

TEST(TextWithNumber, TheVertexLimitMessageReadsAsItAlwaysHas) {
  EXPECT_EQ(capture::texts::kTooManyVertices, "    A polygon can have at most 256 vertices!");
}

}  // namespace
}  // namespace console
