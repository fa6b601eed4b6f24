// Every single-precision bit pattern but the NaNs, widened to double, written by WriteReal in
// a field of 10 and a field of 6 with 3 decimals, and compared byte for byte with the text
// the exact model of the writing rules gives. The model's digit string is worked out once per
// value and laid out for both fields.
//
// The program writes through standard output on the memory platform, a batch of values at a
// time; a batch that differs is written again value by value to name the values that differ.
// Faults are masked, so an invalid operation, a division by zero or an overflow (each a stop
// in the program) shows as a flag, which fails the batch as well.
//
//   sweep_real_writer [FROM TO]   the bit patterns [FROM, TO) of [0, 2^32)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/io_error.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "model_examples.h"
#include "platform/memory/memory_platform.h"
#include "real_writer_model.h"
#include "sweep.h"

namespace {

using exhaustive::ModelText;

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr std::uint64_t kBatch = 4096;
constexpr std::uint64_t kReportEvery = std::uint64_t{1} << 26;
constexpr int kWidths[] = {10, 6};
constexpr int kDecimals = 3;
constexpr int kMostReported = 20;
constexpr int kFieldRoom = 600;

// Told from the bits: widening a signalling NaN would raise the invalid-operation flag that the
// batch checks.
bool IsNan(std::uint64_t bits) {
  return (bits & 0x7F800000) == 0x7F800000 && (bits & 0x007FFFFF) != 0;
}

double Widened(std::uint64_t bits) {
  float single;
  std::uint32_t pattern = static_cast<std::uint32_t>(bits);
  std::memcpy(&single, &pattern, sizeof single);
  return single;
}

// What the program writes and what it raises, for the WriteReal calls that `write` makes.
struct Written {
  std::string text;
  bool faulted;
  std::int32_t code;
};

template <typename WriteCalls>
Written RunProgram(WriteCalls write) {
  platform::memory::Reset();
  platform::memory::SetStandardOutput(platform::HandleKind::kPipe);
  exhaustive::ClearFaults();
  write();
  exhaustive::RaisedFaults faults = exhaustive::Faults();
  bool faulted = faults.invalid_or_division || faults.overflow;
  console::CloseStandardOutput();
  return {platform::memory::Written(), faulted, console::TakeIoError()};
}

class WriterSweep {
 public:
  // Checks [from, to); false after reporting the values that differ.
  bool CheckBatch(std::uint32_t from, std::uint64_t to, std::uint64_t& checked) {
    expected_.clear();
    for (std::uint64_t bits = from; bits < to; ++bits) {
      if (IsNan(bits)) continue;
      double value = Widened(bits);
      AppendExpected(value);
      ++checked;
    }
    Written written = RunProgram([&] {
      for (std::uint64_t bits = from; bits < to; ++bits) {
        if (IsNan(bits)) continue;
        double value = Widened(bits);
        for (int width : kWidths) console::WriteReal(value, width, kDecimals);
      }
    });
    if (written.text == expected_ && !written.faulted && written.code == 0) return true;
    std::printf("DIFFERENCE in the batch from 0x%08X:%s%s%s\n", from,
                written.text != expected_ ? " the bytes differ" : "",
                written.faulted ? " a fault flag raised" : "",
                written.code != 0 ? " a code pending" : "");
    ReportDifferences(from, to);
    return false;
  }

  // How many values took each form of text.
  void PrintCounts() const {
    std::printf("  fixed notation: %llu, exponent form: %llu, infinities: %llu\n",
                static_cast<unsigned long long>(forms_[0]),
                static_cast<unsigned long long>(forms_[1]),
                static_cast<unsigned long long>(forms_[2]));
  }

 private:
  void AppendExpected(double value) {
    exhaustive::DigitString string;
    if (std::isfinite(value)) string = model_.Digits(value);
    for (int width : kWidths) {
      ModelText text;
      exhaustive::TextForm form =
          exhaustive::RealWriterModel::Layout(value, string, width, kDecimals, text);
      if (width == kWidths[0]) ++forms_[static_cast<int>(form)];
      char field[kFieldRoom];
      expected_.append(field, exhaustive::PutField(text, width, field));
    }
  }

  void ReportDifferences(std::uint32_t from, std::uint64_t to) {
    int reported = 0;
    for (std::uint64_t bits = from; bits < to && reported < kMostReported; ++bits) {
      if (IsNan(bits)) continue;
      double value = Widened(bits);
      exhaustive::DigitString string;
      if (std::isfinite(value)) string = model_.Digits(value);
      for (int width : kWidths) {
        ModelText text;
        exhaustive::RealWriterModel::Layout(value, string, width, kDecimals, text);
        char field[kFieldRoom];
        std::string_view expected(
            field, static_cast<std::size_t>(exhaustive::PutField(text, width, field) - field));
        Written written = RunProgram([&] { console::WriteReal(value, width, kDecimals); });
        if (written.text == expected && !written.faulted && written.code == 0) continue;
        std::printf("DIFFERENCE: float bits 0x%08llX (%a), width %d, %d decimals: expected ",
                    static_cast<unsigned long long>(bits), value, width, kDecimals);
        exhaustive::PrintEscaped(stdout, expected);
        std::printf(", written ");
        exhaustive::PrintEscaped(stdout, written.text);
        std::printf("%s, code %d\n", written.faulted ? ", a fault raised" : "", written.code);
        ++reported;
      }
    }
    if (reported == 0) std::printf("  each value alone is written as expected\n");
    std::fflush(stdout);
  }

  exhaustive::RealWriterModel model_;
  std::string expected_;
  std::uint64_t forms_[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
  exhaustive::SweepRange range =
      exhaustive::ParseRange(argc, argv, kPatterns, "[FROM TO] (bit patterns, TO <= 2^32)");
  exhaustive::UseExtendedRange();
  exhaustive::UseExtendedArithmetic();
  {
    exhaustive::RealWriterModel model;
    if (!exhaustive::WriterModelMatchesExamples(model)) return 2;
  }

  WriterSweep sweep;
  exhaustive::Progress progress("real writer", range, kReportEvery);
  std::uint64_t checked = 0;
  for (std::uint64_t from = range.from; from < range.to; from += kBatch) {
    std::uint64_t to = from + kBatch < range.to ? from + kBatch : range.to;
    if (!sweep.CheckBatch(static_cast<std::uint32_t>(from), to, checked)) {
      std::printf("real writer: stopped at the first batch that differs\n");
      return 1;
    }
    progress.Advance(to, checked);
  }
  std::printf(
      "real writer [0x%llx, 0x%llx): %llu values (NaNs left out) in widths 10 and 6, "
      "0 differences, %.0f s\n",
      static_cast<unsigned long long>(range.from), static_cast<unsigned long long>(range.to),
      static_cast<unsigned long long>(checked), progress.Seconds());
  sweep.PrintCounts();
  return 0;
}
