// The program's screens and lines as a user sees them, for building expected transcripts.
#pragma once

#include <string>

#include "app/texts.h"
#include "area/area_report.h"
#include "capture/dialogue_texts.h"
#include "capture/file_texts.h"
#include "e2e/transcript.h"

namespace transcript {

// "\r\n" is added so that each line ends as the program itself writes it, which a terminal with
// output processing off shows byte for byte.
inline const std::string kTitle = std::string(app::texts::kTitle) + "\r\n";
inline const std::string kExitPrompt = std::string(app::texts::kExitPrompt) + "\r\n";
// No line end: the answer is typed on the question's own line.
inline const std::string kQuestion = app::texts::kAnotherPolygon;
inline const std::string kStartWith = std::string(capture::texts::kStartWith) + "\r\n";
inline const std::string kTooFewVertices = std::string(capture::texts::kTooFewVertices) + "\r\n";
inline const std::string kLastVertexDeleted =
    std::string(capture::texts::kLastVertexDeleted) + "\r\n";
inline const std::string kNoVertexToDelete =
    std::string(capture::texts::kNoVertexToDelete) + "\r\n";
inline const std::string kNotANumber = std::string(capture::texts::kNotANumber) + "\r\n";
inline const std::string kOutOfRange = std::string(capture::texts::kOutOfRange) + "\r\n";
inline const std::string kFixIt = std::string(app::texts::kFixTheProblem) + "\r\n";
// The file reader's texts; a file name or line number follows the first three.
inline const std::string kInputFromFile = capture::texts::kInputFromFile;
// Like kInputFromFile, these carry no line end, since a file name or line number follows.
inline const std::string kCouldNotOpenFile = capture::texts::kCouldNotOpenFile;
inline const std::string kErrorReadingLine = capture::texts::kErrorReadingLine;
inline const std::string kWrongExtension = capture::texts::kWrongExtension;
// Taken as it stands, with no line end added.
inline const std::string kTooManyVertices(capture::texts::kTooManyVertices);

// Each string is one line of the help screen, word for word; the empty strings are its blank
// lines, including the first and the last.
inline std::string HelpScreen() {
  return Lines({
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
  });
}

// Shown after the last polygon and before the exit prompt, so a session's expected screen places
// it after the question's answer.
inline std::string ClosingNotice() {
  return Lines({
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
  });
}

// Pads with leading blanks only. Text already as wide as `width` or wider is returned whole, never
// cut: "6.000" at width 6 gives " 6.000".
inline std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// "    Vertex No." with the number in a field of 3, then ": "; no line end.
inline std::string Prompt(int number) {
  // The number sits in a field of 3, so Prompt(7) reads "    Vertex No.  7: ".
  return capture::texts::kPromptStart + RightAligned(std::to_string(number), 3) +
         capture::texts::kPromptEnd;
}

// The echo line of a vertex, x and y given as their texts with 3 decimals.
inline std::string Echo(int number, const std::string& x, const std::string& y) {
  // 32 blanks, then the number in a field of 3, then x and y in fields of 10 each. Echo(1,
  // "4.000", "0.000") ends "  1 X,Y:      4.000     0.000".
  return std::string(32, ' ') + RightAligned(std::to_string(number), 3) +
         " X,Y: " + RightAligned(x, 10) + RightAligned(y, 10) + "\r\n";
}

// The area report: its line and the empty line after it.
inline std::string AreaReport(int count, const std::string& area) {
  // The count is not padded; the area sits in a field of 6, so a wider area widens the line rather
  // than being cut.
  return area::kDoneLineStart + std::to_string(count) + "   Area: " + RightAligned(area, 6) +
         "\r\n\r\n";
}

// The report line of a run-time stop.
inline std::string StopReport(int number, const std::string& location) {
  // The template holds five blanks after "Runtime error"; the number overwrites their end.
  std::string line = "Runtime error     at " + location + "\r\n";
  std::string digits = std::to_string(number);
  // The last digit lands just before the blank ahead of "at". StopReport(106, "00010203") gives
  // "Runtime error 106 at 00010203"; numbers of up to four digits keep a blank after "error".
  line.replace(17 - digits.size(), digits.size(), digits);
  return line;
}

}  // namespace transcript
