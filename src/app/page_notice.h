// The page's own closing notice, in place of the command line's: the page's tests compare the
// screen with it through the web build's constants.js.
#pragma once

#include <iterator>
#include <string_view>

namespace app::texts {

inline constexpr std::string_view kPageClosingNotice[] = {
    "",
    "*** TEGRIX is by the TEGRIX developers; free to use and share (MIT licence).",
    "    This page runs the program in the browser; the page, its guide and the",
    "    example data files are in the folder this page was opened from.",
    "",
    "    * On this page:",
    "      - Open a data file: the area of a coordinate file (.XY) or a traverse file (.DA)",
    "      - Restart: a new run, with the lines typed so far still recalled by Up",
    "      - Save: the polygon as a data file, the drawing as SVG or PNG, or Print",
    "    * In the same folder:",
    "      - README.txt: how to open the page and what it keeps on this device",
    "      - examples/: coordinate and traverse files to try",
    "",
};
static_assert(std::size(kPageClosingNotice) == 13);

}  // namespace app::texts
