// The statement of the area line at which a run-time stop can be raised.
#pragma once

#include "console/stop_sites.h"

namespace area::sites {

using console::StopSite;

inline constexpr StopSite kAreaReport{0x0403};

}  // namespace area::sites
