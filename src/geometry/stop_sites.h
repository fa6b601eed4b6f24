// The calculations on a polygon at which a run-time stop can be raised.
#pragma once

#include "console/stop_sites.h"

namespace geometry::sites {

using console::StopSite;

// The numbers are those the stop line has always shown for these calculations.
inline constexpr StopSite kTraverseStep{0x0208};
inline constexpr StopSite kNormalisation{0x0401};
inline constexpr StopSite kAreaSum{0x0402};
inline constexpr StopSite kSurveyFigures{0x0501};

}  // namespace geometry::sites
