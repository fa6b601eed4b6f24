// Checks shared by the transcript tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "e2e/transcript.h"

namespace transcript {

// The run ended by itself, not by a time-out or a signal, with `status` and nothing on
// standard error.
inline void ExpectCleanEnd(const Result& result, int status) {
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, status);
  EXPECT_EQ(result.errors, "");
}

}  // namespace transcript
