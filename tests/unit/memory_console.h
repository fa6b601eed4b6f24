// The text layer on the memory platform, put back to the state of a freshly started process
// before every test: no standard input, no standard output, no files, both standard streams
// unopened and no pending code. Each test then arranges the streams it needs.
#pragma once

#include <gtest/gtest.h>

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

class MemoryConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
};
