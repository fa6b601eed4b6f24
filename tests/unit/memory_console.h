// The text layer on the memory platform, put back to the state of a freshly started process
// before every test: no standard input, no standard output, no files, both standard streams
// unopened and no pending code. Each test then arranges the streams it needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"
#include "platform/memory/memory_platform.h"

inline void ResetConsole() {
  platform::memory::Reset();
  console::StandardInput = console::InputSource::ForStandardInput();
  console::StandardOutput = console::OutputChannel{};
  console::TakeIoError();
}

// The end hook of a test that lets the program stop (a death test): what the program wrote to
// the memory standard output goes to standard error, where the death test matches it, and the
// process ends with the program's status.
[[noreturn]] inline void ShowOutputAndEnd(int status) {
  const std::string& written = platform::memory::Written();
  std::fwrite(written.data(), 1, written.size(), stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

class MemoryConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
};
