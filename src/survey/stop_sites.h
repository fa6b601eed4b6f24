// The calculations and the statements of the surveyor's report at which a run-time stop can be
// raised.
#pragma once

#include "console/stop_sites.h"

namespace survey::sites {

using console::StopSite;

inline constexpr StopSite kSurveyFigures{0x0501};
inline constexpr StopSite kReportLine{0x0502};

}  // namespace survey::sites
