// The file reader's fixed texts, shared with the tests that compare the program's output with
// them. A file name or line number follows the first three on their line.
#pragma once

namespace capture::texts {

inline constexpr char kInputFromFile[] = "    Input from file ";
inline constexpr char kCouldNotOpenFile[] = "    Could not open file ";
inline constexpr char kErrorReadingLine[] = "Error reading line ";
inline constexpr char kWrongExtension[] = "   Wrong file extension!";
inline constexpr char kTooManyVertices[] = "    A polygon can have at most 256 vertices!";

}  // namespace capture::texts
