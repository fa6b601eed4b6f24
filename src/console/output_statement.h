// The most common output statement: one whole line, then the check.
#pragma once

#include <string_view>

#include "console/stop_sites.h"

namespace console {

// Writes `text` and a line end as one statement and checks it.
void WriteLine(std::string_view text, StopSite site);

}  // namespace console
