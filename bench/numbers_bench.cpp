// Number reading and writing against the C library on the same text and values: ReadNumber
// from a memory source against strtold, WriteReal into the output channel against snprintf.
// Run: build/<dir>/bench/tegrix_numbers_bench (a Release build with -DTEGRIX_BENCHMARKS=ON).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "console/real_writer.h"
#include "platform/memory/memory_platform.h"

namespace {

// Typical coordinate tokens, as a file or a typed line holds them.
constexpr const char* kLine = "500123.456 -12.5 4123456.789 1.5e3\r\n";
constexpr int kTokensPerLine = 4;
constexpr int kLines = 1000;
constexpr int kTokens = kTokensPerLine * kLines;

const std::string& TokenText() {
  static const std::string text = [] {
    std::string lines;
    for (int i = 0; i < kLines; ++i) lines += kLine;
    return lines;
  }();
  return text;
}

// The same tokens from the start: a fresh memory standard input and a fresh source.
void RewindInput() {
  platform::memory::SetStandardInput(TokenText());
  console::StandardInput = console::InputSource::ForStandardInput();
}

void BM_ReadNumber(benchmark::State& state) {
  platform::memory::Reset();
  RewindInput();
  int left = kTokens;
  for (auto _ : state) {
    if (left == 0) {
      RewindInput();
      left = kTokens;
    }
    benchmark::DoNotOptimize(console::ReadNumber(console::StandardInput));
    --left;
  }
  if (console::TakeIoError() != 0) state.SkipWithError("a token was not read as a number");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadNumber);

void BM_Strtold(benchmark::State& state) {
  const char* start = TokenText().c_str();
  const char* at = start;
  int left = kTokens;
  for (auto _ : state) {
    if (left == 0) {
      at = start;
      left = kTokens;
    }
    char* end;
    benchmark::DoNotOptimize(std::strtold(at, &end));
    at = end;
    --left;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strtold);

// Coordinates and areas of the kind the echo lines and the report show.
constexpr double kValues[] = {500123.456, -12.5,  4123456.789, 1500.0,  0.0005,
                              -273.15,    99.995, 1234567.0,   3.14159, 42.0};
constexpr int kValueCount = sizeof kValues / sizeof kValues[0];
// Writes between two drains of the memory output, which otherwise keeps everything.
constexpr int kWritesPerDrain = 4096;

// A fresh block-mode standard output: text leaves the channel in 128-byte pieces.
void FreshOutput() {
  platform::memory::Reset();
  platform::memory::SetStandardOutput(platform::HandleKind::kDisk);
  console::StandardOutput = console::OutputChannel{};
}

void BM_WriteReal(benchmark::State& state) {
  FreshOutput();
  int index = 0;
  int left = kWritesPerDrain;
  for (auto _ : state) {
    if (left == 0) {
      FreshOutput();
      left = kWritesPerDrain;
    }
    console::WriteReal(kValues[index], 10, 3);
    index = index + 1 == kValueCount ? 0 : index + 1;
    --left;
  }
  if (console::TakeIoError() != 0) state.SkipWithError("the memory output failed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteReal);

void BM_FormatReal(benchmark::State& state) {
  char text[console::kLongestRealText];
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(console::FormatReal(kValues[index], 10, 3, text));
    benchmark::ClobberMemory();
    index = index + 1 == kValueCount ? 0 : index + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatReal);

void BM_Snprintf(benchmark::State& state) {
  char text[64];
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%10.3f", kValues[index]));
    benchmark::ClobberMemory();
    index = index + 1 == kValueCount ? 0 : index + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf);

}  // namespace

BENCHMARK_MAIN();
