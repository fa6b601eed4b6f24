// Where a run-time stop can be raised. The report line shows the site as its code location,
// the same for every build on every system, so a user's report points at one statement.
// Each layer declares the sites of its own statements: it takes a high byte of its own and
// numbers its statements in the low byte.
#pragma once

#include <cstdint>

namespace console {

struct StopSite {
  std::uint16_t number;
};

// A fault outside any named calculation.
inline constexpr StopSite kUnknownSite{0x0000};

// The eight-digit code location shown for a site.
constexpr std::uint32_t CodeLocation(StopSite site) {
  return 0x00010000u | site.number;
}

}  // namespace console
