// The statement of the surveyor's report at which a run-time stop can be raised.
#pragma once

#include "console/stop_sites.h"

namespace report::sites {

using console::StopSite;

inline constexpr StopSite kReportLine{0x0502};

}  // namespace report::sites
