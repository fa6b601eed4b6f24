/*
 * Holds the interactive mode's fixed screens (the dialogue's help, the console closing notice, the
 * command-line usage and the version line) and writes each one line by line through
 * console::WriteLine, tagged with its own stop site so that a failed write stops at a known
 * statement. ShowUsageProblem works apart from them: it builds a single line in a local buffer and
 * hands it to standard error in one unchecked write, outside the console's output channel.
 */
#include "app/screens.h"

#include <string_view>

#include "app/stop_sites.h"
#include "app/version.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/text_with_number.h"
#include "geometry/polygon.h"
#include "platform/platform.h"

namespace app {
namespace {

// Each line carries the screen's stop site, so a failing write is charged to that screen; `count`
// must not exceed the lines that `lines` points to.
void WriteScreen(const std::string_view* lines, int count, console::StopSite site) {
  for (int i = 0; i < count; ++i) console::WriteLine(lines[i], site);
}

// Built at compile time from Polygon::kMaxVertices, so the help's stated limit always follows the
// polygon's capacity without retyping the number.
constexpr console::TextWithNumber kLimitLine("    Up to ", geometry::Polygon::kMaxVertices,
                                             " points can be specified.");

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
    kLimitLine.View(),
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
// Adding or removing a help line must update this count, or the build fails.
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
// The console notice must keep the 13 lines that FrontEnd::closingNotice expects, the same count
// as the page's notice.
static_assert(std::size(kClosingLines) == 13);

// Unlike the help, this text explains the command line, including the exit statuses 0, 1 and 2
// that RunProgram and the option parser produce.
constexpr std::string_view kUsageLines[] = {
    "Usage: tegrix [--report] [--unit U] [--format F] [--adjust] [--closed] [FILE]",
    "Computes the area of a plane polygon from its vertices.",
    "",
    "  tegrix            asks for the vertices, one line each: V x y, or D distance azimuth",
    "  tegrix FILE.XY    reads the vertices from a coordinate file",
    "  tegrix FILE.DA    reads the legs from a traverse file, which starts at the origin",
    "  tegrix --help     shows this text",
    "  tegrix --report FILE",
    "                    writes the surveyor's report of the file alone: perimeter, centroid,",
    "                    every edge's length and bearing, crossing edges, a traverse's closure;",
    "                    without FILE, the dialogue writes it after each polygon's area",
    "    --unit U        names the coordinates' unit, m, ft or usft, for areas in m2, ha,",
    "                    ft2 and acres (usft2 and US survey acres for usft)",
    "    --format F      text (the default), csv (the edge table), json (everything) or",
    "                    svg (the drawing)",
    "    --adjust        adjusts a traverse by the compass rule (not for a .XY file);",
    "                    implies --closed",
    "    --closed        the traverse's legs include the closing leg back to the start:",
    "                    the gap is its misclosure, with the precision 1:n; without it",
    "                    the report gives the computed closing leg",
    "                    Each of these four implies --report.",
    "  tegrix --version  shows the version",
    "Options may stand before or after FILE. A file really named --help is given as",
    "./--help, one named - as ./-.",
    "",
    "A coordinate file (.XY) holds one vertex, x and y, on each line:",
    "    0 0",
    "    4 0",
    "A traverse file (.DA) holds one leg, distance and azimuth in degrees, on each line:",
    "    10 90",
    "    10 0",
    "",
    "Exit status: 0 when the run ended normally, 1 when the data file could not be used,",
    "2 when the command line could not be used (a line on standard error says why),",
    "otherwise the number of the run-time error that stopped the program.",
};

}  // namespace

void ShowHelp() {
  WriteScreen(kHelpLines, std::size(kHelpLines), sites::kHelpScreen);
}

// Any span is accepted, so each front end passes its own notice; the size is narrowed to int for
// WriteScreen.
void ShowClosingNotice(std::span<const std::string_view> lines) {
  WriteScreen(lines.data(), static_cast<int>(lines.size()), sites::kClosingNotice);
}

// The console front end's notice, a view of kClosingLines; the page passes kPageClosingNotice
// through its FrontEnd instead.
const std::span<const std::string_view> kConsoleClosingNotice{kClosingLines};
void ShowUsage() {
  WriteScreen(kUsageLines, std::size(kUsageLines), sites::kUsage);
}

// Shares sites::kUsage with ShowUsage, since both answer a question asked on the command line.
void ShowVersion() {
  // String-literal concatenation joins TEGRIX_VERSION to the prefix at compile time, so the macro
  // must expand to a string literal.
  console::WriteLine("tegrix " TEGRIX_VERSION, sites::kUsage);
}

// One line on standard error, handed over in one write and not checked: the exit status says
// it too. A long word is cut; a control character in it shows as "?", as a listing shows it.
void ShowUsageProblem(std::string_view problem, std::string_view word) {
  constexpr std::string_view kProgram = "tegrix: ";
  constexpr std::string_view kSeparator = ": ";
  constexpr std::string_view kCut = "...";
  // The line ends in CR LF on every platform, because its bytes go out unchanged through
  // platform::WriteBytes.
  constexpr std::string_view kEnd = "  (tegrix --help shows the usage)\r\n";
  constexpr std::size_t kLongestProblem = 80;
  constexpr std::size_t kLongestWord = 200;
  // The buffer holds the longest possible line: 8 + 80 + 2 + 200 + 3 + 35 = 328 bytes, with the
  // problem and the word cut to their limits.
  char line[kProgram.size() + kLongestProblem + kSeparator.size() + kLongestWord + kCut.size() +
            kEnd.size()];
  std::size_t length = 0;
  // No bounds check here: the cuts below keep `length` within the array.
  auto append = [&](std::string_view text) {
    for (char c : text) line[length++] = c;
  };
  append(kProgram);
  // The problem is cut at 80 bytes without a mark, unlike the word.
  append(problem.substr(0, kLongestProblem));
  append(kSeparator);
  for (char c : word.substr(0, kLongestWord)) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Each byte is tested as unsigned, so bytes above 0x7F reach IsControlByte as values from 128
    // to 255, not as negative numbers.
    line[length++] = console::IsControlByte(byte) ? console::kShownForControl : c;
  }
  // The mark appears only when bytes were dropped: a 201-byte word gives its first 200 bytes and
  // "...", a 200-byte word gives all 200 and no mark.
  if (word.size() > kLongestWord) append(kCut);
  append(kEnd);
  platform::Handle errors = platform::StandardErrorHandle();
  // Without a standard error handle the line is dropped and the function returns quietly.
  if (errors == platform::kNoHandle) return;
  platform::WriteBytes(errors, reinterpret_cast<const unsigned char*>(line),
                       static_cast<std::int32_t>(length));
}

}  // namespace app
