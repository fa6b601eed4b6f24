// The dialogue's fixed lines, shared with the tests that compare the program's output with them.
#pragma once

namespace capture::texts {

// The vertex prompt: this, the vertex number in a field of three, then kPromptEnd.
inline constexpr char kPromptStart[] = "    Vertex No.";
inline constexpr char kPromptEnd[] = ": ";
inline constexpr char kTooFewVertices[] = "    A polygon has to have at least 3 vertices!";
inline constexpr char kLastVertexDeleted[] = "    Last vertex deleted.";
inline constexpr char kNoVertexToDelete[] = "    There is no vertex to delete!";
inline constexpr char kStartWith[] =
    "    The line has to start with D, V, C, B or Q. Please re-enter!";
// Typed at a terminal, a line whose numbers cannot be taken is refused with one of these.
inline constexpr char kNotANumber[] = "    That is not a valid number. Please re-enter!";
inline constexpr char kOutOfRange[] = "    That number is out of range. Please re-enter!";

}  // namespace capture::texts
