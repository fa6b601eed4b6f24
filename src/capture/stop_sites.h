// The statements of the interactive entry and the file reader at which a run-time stop can
// be raised.
#pragma once

#include "console/stop_sites.h"

namespace capture::sites {

using console::StopSite;

// Interactive entry.
inline constexpr StopSite kVertexPrompt{0x0201};
inline constexpr StopSite kCommandLetter{0x0202};
inline constexpr StopSite kAbsoluteVertexLine{0x0203};
inline constexpr StopSite kTraverseLine{0x0204};
inline constexpr StopSite kCommandLineRest{0x0205};
inline constexpr StopSite kDialogueMessage{0x0206};
inline constexpr StopSite kVertexEcho{0x0207};

// File input.
inline constexpr StopSite kFileMessage{0x0301};
inline constexpr StopSite kFileEndTest{0x0302};
inline constexpr StopSite kFileRecord{0x0303};

}  // namespace capture::sites
