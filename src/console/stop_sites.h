// Where a run-time stop can be raised. The report line shows the site as its code location,
// the same for every build on every system, so a user's report points at one statement.
#pragma once

#include <cstdint>

namespace console {

enum class StopSite : std::uint32_t {
  kUnknown = 0x0000,
  // Driver and its screens.
  kTitle = 0x0101,
  kHelpScreen = 0x0102,
  kQuestionPrompt = 0x0103,
  kQuestionAnswer = 0x0104,
  kClosingNotice = 0x0105,
  kFileFailureLine = 0x0106,
  kExitPrompt = 0x0107,
  kExitWait = 0x0108,
  // Interactive entry.
  kVertexPrompt = 0x0201,
  kCommandLetter = 0x0202,
  kAbsoluteVertexLine = 0x0203,
  kTraverseLine = 0x0204,
  kCommandLineRest = 0x0205,
  kDialogueMessage = 0x0206,
  kVertexEcho = 0x0207,
  kTraverseStep = 0x0208,
  // File input.
  kFileMessage = 0x0301,
  kFileEndTest = 0x0302,
  kFileRecord = 0x0303,
  // Area.
  kNormalisation = 0x0401,
  kAreaSum = 0x0402,
  kAreaReport = 0x0403,
};

// The eight-digit code location shown for a site.
constexpr std::uint32_t CodeLocation(StopSite site) {
  return 0x00010000u | static_cast<std::uint32_t>(site);
}

}  // namespace console
