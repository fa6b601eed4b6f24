#include "app/screens.h"

#include <string_view>

#include "app/stop_sites.h"
#include "console/output_statement.h"

namespace app {
namespace {

void WriteScreen(const std::string_view* lines, int count, console::StopSite site) {
  for (int i = 0; i < count; ++i) console::WriteLine(lines[i], site);
}

constexpr std::string_view kHelpLines[] = {
    "",
    "    The program computes the area of a polygon given by a series of vertices.",
    "",
    "  * Manual data input:",
    "    Each vertex is entered as one line starting from \"V\" or \"D\".",
    "    - A line \"V xvalue yvalue\" defines absolute coordinates of a vertex",
    "      in any units (as long as the same units are used for all vertices).",
    "    - A line \"D distance azimuth\" defines a vertex in terms of its distance",
    "      and azimuth (in degrees) from the previous one.",
    "    Up to 256 points can be specified.",
    "    Three other commands are also recognized:",
    "    - \"C\" closes the polygon and computes the area",
    "    - \"Q\" quits the current polygon",
    "    - \"B\" backs up to re-enter the last vertex in case of an error.",
    "",
    "  * Data can be also entered from a text file: see readme.1st",
    "",
    "*** Enjoy!",
    "",
};
static_assert(std::size(kHelpLines) == 19);

constexpr std::string_view kClosingLines[] = {
    "",
    "*** TEGRIX is by the TEGRIX developers; free to use and share (MIT licence).",
    "    What is new in each release, the licence and the guides are in",
    "    /usr/share/doc/tegrix on Linux, and beside tegrix.exe on Windows.",
    "",
    "    * For Linux terminals:",
    "      - tegrix FILE.XY: the area of a coordinate file (x y on each line)",
    "      - tegrix FILE.DA: the area of a traverse file (distance azimuth lines)",
    "      - man tegrix: the manual, with data files, exit statuses and scripting",
    "    * For Windows consoles:",
    "      - tegrix.exe FILE.XY: the area of a data file (.XY or .DA)",
    "      - readme.1st: how to write data files, and what each message means",
    "",
};
static_assert(std::size(kClosingLines) == 13);

}  // namespace

void ShowHelp() {
  WriteScreen(kHelpLines, std::size(kHelpLines), sites::kHelpScreen);
}

void ShowClosingNotice(std::span<const std::string_view> lines) {
  WriteScreen(lines.data(), static_cast<int>(lines.size()), sites::kClosingNotice);
}

const std::span<const std::string_view> kConsoleClosingNotice{kClosingLines};

}  // namespace app
