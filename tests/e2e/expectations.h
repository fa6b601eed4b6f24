// Checks shared by the transcript tables.
#pragma once

#include <gtest/gtest.h>

#include <optional>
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

// The same bytes with every CR LF turned into a lone LF, as a Unix editor or a shell's printf
// writes them; none when the bytes hold no CR LF, or a lone CR or LF, whose twin would differ.
inline std::optional<std::string> LineFeedTwin(const std::string& bytes) {
  std::string twin;
  bool changed = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool pair = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (pair) {
      twin += '\n';
      changed = true;
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      return std::nullopt;
    } else {
      twin += bytes[i];
    }
  }
  if (!changed) return std::nullopt;
  return twin;
}

// Runs `session` once more with the LF twin of its piped input or of its one data file, when
// there is one, and expects the same output and status: both line ends read alike.
inline void ExpectLineFeedTwinAlike(Session session, const Result& original) {
  std::optional<std::string> twin;
  if (session.files.size() == 1) {
    twin = LineFeedTwin(session.files[0].second);
    if (twin) session.files[0].second = *twin;
  } else {
    twin = LineFeedTwin(session.input);
    if (twin) session.input = *twin;
  }
  if (!twin) return;
  Result result = Execute(session);
  EXPECT_EQ(result.output, original.output) << "with LF line ends";
  EXPECT_EQ(result.status, original.status) << "with LF line ends";
}

}  // namespace transcript
