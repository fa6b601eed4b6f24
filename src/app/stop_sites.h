// The statements of the driver and its screens at which a run-time stop can be raised.
#pragma once

#include "console/stop_sites.h"

namespace app::sites {

using console::StopSite;

inline constexpr StopSite kTitle{0x0101};
inline constexpr StopSite kHelpScreen{0x0102};
inline constexpr StopSite kQuestionPrompt{0x0103};
inline constexpr StopSite kQuestionAnswer{0x0104};
inline constexpr StopSite kClosingNotice{0x0105};
inline constexpr StopSite kFileFailureLine{0x0106};
inline constexpr StopSite kExitPrompt{0x0107};
inline constexpr StopSite kExitWait{0x0108};
inline constexpr StopSite kUsage{0x0109};

}  // namespace app::sites
