// Checks shared by the transcript tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

// Names each row of a table after its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace transcript
