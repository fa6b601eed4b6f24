// Fuzz target: the program's sine and cosine by both paths on arbitrary extended values.
//
// Input: 10 bytes, the value's bits as the format lays them out (the significand's 8 bytes,
// little-endian, then sign and exponent); shorter inputs are padded with zeros.
//
// Properties:
// - the quick path with its rounding test gives the same bits for the sine and the cosine,
//   and the same verdict on an invalid operand, as the exact path alone;
// - the sine and cosine lie in [-1, 1].
#include <cstdint>
#include <cstring>
#include <string_view>

#include "extended/soft_trig.h"
#include "fuzz_check.h"

namespace {

bool Same(extended::SoftExtended a, extended::SoftExtended b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// |v| <= 1: an exponent below that of 1, or 1 itself.
bool AtMostOne(extended::SoftExtended v) {
  int exponent = extended::format::ExponentField(v) - extended::format::kExponentBias;
  return exponent < 0 || (exponent == 0 && v.significand == extended::format::kIntegerBit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[10] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  extended::SoftExtended x;
  std::memcpy(&x.significand, bytes, 8);
  std::memcpy(&x.sign_exponent, bytes + 8, 2);
  std::string_view subject(reinterpret_cast<const char*>(bytes), sizeof bytes);

  using extended::TrigPath;
  extended::TrigOutcome quick = extended::SoftSineAndCosineBy(x, TrigPath::kQuickFirst);
  extended::TrigOutcome exact = extended::SoftSineAndCosineBy(x, TrigPath::kExactOnly);
  FUZZ_CHECK(quick.pair.invalid == exact.pair.invalid, subject);
  FUZZ_CHECK(Same(quick.pair.sine, exact.pair.sine), subject);
  FUZZ_CHECK(Same(quick.pair.cosine, exact.pair.cosine), subject);
  if (!quick.pair.invalid) {
    FUZZ_CHECK(AtMostOne(quick.pair.sine) && AtMostOne(quick.pair.cosine), subject);
  }
  return 0;
}
