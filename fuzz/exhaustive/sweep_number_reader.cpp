// Every token of one to seven characters over the fifteen symbols 0-9 . e E + -, read by
// ReadNumber from standard input on the memory platform and compared with the exact model of
// the reading rules: the value bit for bit, an overflow exactly where the model's scaling
// overflows, code 106 exactly for the tokens the syntax rejects, and the byte after the token
// still unread.
//
// Tokens are read a chunk at a time from one stream: each token is followed by a blank (all
// 32 blank codes in turn, some followed by a line end and more blanks) and the chunk ends at
// the physical end or at a 26 with bytes behind it. Every chunk is read twice: handed over
// in blocks, where most tokens lie whole in a block and some straddle two, and one byte a
// fetch, where every token is read across fetches. Faults are masked and checked as flags.
// Built with the software extended arithmetic (fuzz/run-exhaustive.sh soft), it checks that
// arithmetic's reader the same way, its faults recorded as they are handed over.
//
//   sweep_number_reader [FROM TO]   the tokens [FROM, TO) in the order of length, then of
//                                   the symbols as listed above
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "model_examples.h"
#include "number_reader_model.h"
#include "platform/memory/memory_platform.h"
#include "sweep.h"

namespace {

constexpr char kSymbols[] = "0123456789.eE+-";
constexpr std::uint64_t kSymbolCount = sizeof kSymbols - 1;
constexpr int kLongest = 7;
constexpr std::uint64_t kChunk = 4096;
constexpr std::uint64_t kReportEvery = std::uint64_t{1} << 24;
constexpr std::int32_t kOneByteFetches = 1;
constexpr std::int32_t kWholeBlocks = 0;
constexpr unsigned char kEnd = 26;
constexpr int kMostReported = 20;

// All tokens of one to seven symbols.
constexpr std::uint64_t TokenCount() {
  std::uint64_t total = 0;
  std::uint64_t of_length = 1;
  for (int length = 1; length <= kLongest; ++length) {
    of_length *= kSymbolCount;
    total += of_length;
  }
  return total;
}

// The token with this index.
std::string_view TokenAt(std::uint64_t index, char (&token)[kLongest]) {
  int length = 1;
  std::uint64_t of_length = kSymbolCount;
  while (index >= of_length) {
    index -= of_length;
    of_length *= kSymbolCount;
    ++length;
  }
  for (int i = length - 1; i >= 0; --i) {
    token[i] = kSymbols[index % kSymbolCount];
    index /= kSymbolCount;
  }
  return std::string_view(token, static_cast<std::size_t>(length));
}

// The blank codes: 0 to 32 without 26.
unsigned char BlankAfter(std::uint64_t index) {
  unsigned char code = static_cast<unsigned char>(index % 32);
  return code < kEnd ? code : static_cast<unsigned char>(code + 1);
}

// What ReadNumber did with one token.
struct Reading {
  long double value;
  bool overflow;
  bool invalid_or_division;
  std::int32_t code;
  unsigned char next;  // the byte ReadCharacter gives right after
};

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

class ReaderSweep {
 public:
  bool CheckChunk(std::uint64_t from, std::uint64_t to) {
    BuildStream(from, to);
    for (std::int32_t piece : {kWholeBlocks, kOneByteFetches}) {
      if (!ReadStream(piece, to - from, readings_[piece])) {
        std::printf("DIFFERENCE at the end of the chunk from token %llu (piece %d)\n",
                    static_cast<unsigned long long>(from), piece);
        return false;
      }
    }
    int reported = 0;
    for (std::uint64_t i = from; i < to; ++i) {
      char buffer[kLongest];
      std::string_view token = TokenAt(i, buffer);
      bool valid = model_.Convert(token);
      Count(valid);
      unsigned char delimiter = i + 1 < to ? BlankAfter(i) : kEnd;
      for (std::int32_t piece : {kWholeBlocks, kOneByteFetches}) {
        const Reading& reading = readings_[piece][i - from];
        if (Matches(valid, reading, delimiter)) continue;
        Report(i, token, piece, reading, valid, delimiter);
        if (++reported == kMostReported) return false;
      }
    }
    return reported == 0;
  }

  // What the model made of the tokens checked so far.
  void PrintCounts() const {
    std::printf(
        "  valid: %llu normal, %llu subnormal, %llu zero, %llu infinite without overflow, %llu "
        "overflowing; rejected with 106: %llu\n",
        static_cast<unsigned long long>(normal_), static_cast<unsigned long long>(subnormal_),
        static_cast<unsigned long long>(zero_), static_cast<unsigned long long>(infinite_),
        static_cast<unsigned long long>(overflowed_), static_cast<unsigned long long>(rejected_));
  }

 private:
  void BuildStream(std::uint64_t from, std::uint64_t to) {
    stream_.assign("\r\n ");
    for (std::uint64_t i = from; i < to; ++i) {
      char buffer[kLongest];
      stream_.append(TokenAt(i, buffer));
      if (i + 1 == to) break;
      stream_.push_back(static_cast<char>(BlankAfter(i)));
      if (i % 5 == 0) stream_.append("\r\n\t  ");
    }
    // Half the chunks end at a 26 with bytes behind it that are never read.
    if (from / kChunk % 2 != 0)
      stream_.append(
          "\x1a"
          "7 8");
  }

  // Reads the `count` tokens of the stream, handed over `piece` bytes a fetch (0: whole
  // blocks); false when the end does not behave.
  bool ReadStream(std::int32_t piece, std::uint64_t count, Reading* readings) {
    platform::memory::Reset();
    platform::memory::SetStandardInput(stream_, piece);
    console::InputSource source = console::OpenForReading("");
    console::TakeIoError();
    for (std::uint64_t i = 0; i < count; ++i) {
      Reading& reading = readings[i];
      exhaustive::ClearFaults();
      reading.value = exhaustive::AsLongDouble(console::ReadNumber(source).value);
      exhaustive::RaisedFaults faults = exhaustive::Faults();
      reading.overflow = faults.overflow;
      reading.invalid_or_division = faults.invalid_or_division;
      reading.code = console::TakeIoError();
      reading.next = console::ReadCharacter(source);
    }
    // At the end: 0 and no code however often asked, and the end stays in place.
    for (int i = 0; i < 2; ++i) {
      long double value = exhaustive::AsLongDouble(console::ReadNumber(source).value);
      if (!SameBits(value, 0.0L) || console::TakeIoError() != 0) return false;
    }
    return console::ReadCharacter(source) == kEnd && console::TakeIoError() == 0;
  }

  // Whether the reading agrees with the model's verdict on the token just converted.
  bool Matches(bool valid, const Reading& reading, unsigned char delimiter) {
    if (reading.next != delimiter || reading.invalid_or_division) return false;
    if (!valid) return reading.code == console::kErrorBadNumber && !reading.overflow;
    if (reading.code != 0 || reading.overflow != model_.overflowed()) return false;
    mpfr_set_ld(read_.get(), reading.value, MPFR_RNDN);  // exact: the same format
    return mpfr_equal_p(read_.get(), model_.value()) &&
           std::signbit(reading.value) == (mpfr_signbit(model_.value()) != 0);
  }

  void Count(bool valid) {
    if (!valid) {
      ++rejected_;
    } else if (model_.overflowed()) {
      ++overflowed_;
    } else if (mpfr_inf_p(model_.value())) {
      ++infinite_;
    } else if (mpfr_zero_p(model_.value())) {
      ++zero_;
    } else if (mpfr_get_exp(model_.value()) < -16381) {
      ++subnormal_;
    } else {
      ++normal_;
    }
  }

  void Report(std::uint64_t index, std::string_view token, std::int32_t piece,
              const Reading& reading, bool valid, unsigned char delimiter) {
    std::printf("DIFFERENCE: token %llu ", static_cast<unsigned long long>(index));
    exhaustive::PrintEscaped(stdout, token);
    std::printf(" (%s): read %La, code %d%s%s, next byte %d; expected ",
                piece == kOneByteFetches ? "one byte a fetch" : "whole blocks", reading.value,
                reading.code, reading.overflow ? ", overflow" : "",
                reading.invalid_or_division ? ", invalid or division fault" : "", reading.next);
    if (valid) {
      std::printf("%La, code 0%s", mpfr_get_ld(model_.value(), MPFR_RNDN),
                  model_.overflowed() ? ", overflow" : "");
    } else {
      std::printf("code 106");
    }
    std::printf(", next byte %d\n", delimiter);
    std::fflush(stdout);
  }

  exhaustive::NumberReaderModel model_;
  exhaustive::ExtendedReal read_;
  std::uint64_t rejected_ = 0;
  std::uint64_t normal_ = 0;
  std::uint64_t subnormal_ = 0;
  std::uint64_t zero_ = 0;
  std::uint64_t infinite_ = 0;
  std::uint64_t overflowed_ = 0;
  std::string stream_;
  Reading readings_[2][kChunk];
};

}  // namespace

int main(int argc, char** argv) {
  exhaustive::SweepRange range = exhaustive::ParseRange(
      argc, argv, TokenCount(), "[FROM TO] (token numbers, TO <= 183063615)");
  exhaustive::UseExtendedRange();
  exhaustive::UseExtendedArithmetic();
  {
    exhaustive::NumberReaderModel model;
    if (!exhaustive::ReaderModelMatchesExamples(model)) return 2;
  }

  static ReaderSweep sweep;
  exhaustive::Progress progress("number reader", range, kReportEvery);
  for (std::uint64_t from = range.from; from < range.to; from += kChunk) {
    std::uint64_t to = from + kChunk < range.to ? from + kChunk : range.to;
    if (!sweep.CheckChunk(from, to)) {
      std::printf("number reader: stopped at the first chunk that differs\n");
      return 1;
    }
    progress.Advance(to, to - range.from);
  }
  std::printf(
      "number reader [%llu, %llu): %llu tokens, each read in whole blocks and one byte "
      "a fetch, 0 differences, %.0f s\n",
      static_cast<unsigned long long>(range.from), static_cast<unsigned long long>(range.to),
      static_cast<unsigned long long>(range.to - range.from), progress.Seconds());
  sweep.PrintCounts();
  return 0;
}
