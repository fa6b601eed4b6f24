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
    "*** TEGRIX is written by the TEGRIX developers; use, copy and share it freely.",
    "    Updates to TEGRIX and to the developers' other tools are published at",
    "    the TEGRIX project repository (see README.md)",
    "",
    "    * For Linux terminals:",
    "      - scripts/test.sh: builds tegrix and runs every one of its tests",
    "      - fuzz/run-long.sh: feeds tegrix random input to show it never fails badly",
    "      - bench/startup.sh: measures how quickly tegrix starts and answers",
    "    * For Windows consoles:",
    "      - tegrix.exe: the same calculator, byte for byte, built for Windows",
    "      - the Wine test run: checks tegrix.exe against the Linux results",
    "",
};
static_assert(std::size(kClosingLines) == 13);

}  // namespace

void ShowHelp() {
  WriteScreen(kHelpLines, std::size(kHelpLines), sites::kHelpScreen);
}

void ShowClosingNotice() {
  WriteScreen(kClosingLines, std::size(kClosingLines), sites::kClosingNotice);
}

}  // namespace app
