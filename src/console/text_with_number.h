// A fixed text with a number inside it, put together when the program is compiled, so that a
// message can state a limit that is defined elsewhere without writing the number twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

template <std::size_t BeforeSize, std::size_t AfterSize>
class TextWithNumber {
 public:
  // `before` and `after` are string literals; `number` is written in decimal, without blanks.
  constexpr TextWithNumber(const char (&before)[BeforeSize], std::int32_t number,
                           const char (&after)[AfterSize]) {
    Append(before, BeforeSize - 1);
    AppendNumber(number);
    Append(after, AfterSize - 1);
  }

  constexpr std::string_view View() const { return {text_, length_}; }

 private:
  static constexpr std::size_t kLongestNumber = 11;  // "-2147483648"

  constexpr void Append(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) text_[length_++] = bytes[i];
  }

  constexpr void AppendNumber(std::int32_t number) {
    std::int64_t magnitude = number;
    if (magnitude < 0) {
      text_[length_++] = '-';
      magnitude = -magnitude;
    }
    char digits[kLongestNumber] = {};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) text_[length_++] = digits[--count];
  }

  char text_[BeforeSize + AfterSize + kLongestNumber] = {};
  std::size_t length_ = 0;
};

}  // namespace console
