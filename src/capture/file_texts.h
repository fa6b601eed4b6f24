// The file reader's fixed texts, shared with the tests that compare the program's output with
// them. A file name or line number follows the first three on their line.
#pragma once

#include <string_view>

#include "console/text_with_number.h"
#include "geometry/polygon.h"

namespace capture::texts {

inline constexpr char kInputFromFile[] = "    Input from file ";
inline constexpr char kCouldNotOpenFile[] = "    Could not open file ";
inline constexpr char kErrorReadingLine[] = "Error reading line ";
inline constexpr char kWrongExtension[] = "   Wrong file extension!";
inline constexpr console::TextWithNumber kTooManyVerticesText("    A polygon can have at most ",
                                                              geometry::Polygon::kMaxVertices,
                                                              " vertices!");
inline constexpr std::string_view kTooManyVertices = kTooManyVerticesText.View();

}  // namespace capture::texts
