// The calculations and the statement of the area report at which a run-time stop can be
// raised.
#pragma once

#include "console/stop_sites.h"

namespace area::sites {

using console::StopSite;

inline constexpr StopSite kNormalisation{0x0401};
inline constexpr StopSite kAreaSum{0x0402};
inline constexpr StopSite kAreaReport{0x0403};

}  // namespace area::sites
