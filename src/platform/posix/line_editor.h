// Typed lines read through an editor at a terminal: the arrow keys, Home and End, the usual
// deletion keys and Up/Down recall of the lines typed earlier in the run (kept in memory
// only). Each finished line is handed on followed by CR LF, as a console delivers it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// Starts the editor on the terminal `input_fd` once; false when it cannot be used there (TERM
// unset, dumb or unknown, or the library failing), and then it never will be.
bool LineEditorReady(int input_fd);

// Whether the editor takes the next piece of input. It steps aside for a whole line when the
// terminal's echo is off (someone else keeps the screen, as a harness or a password prompt
// does) or when text was typed ahead (the terminal has shown it already); the terminal's own
// line discipline then delivers that line, and NotePlainPiece sees where it ends.
bool EditorTakesNextPiece(int input_fd);
void NotePlainPiece(const unsigned char* buffer, FetchResult piece);

// The next piece of the current edited line, at most `capacity` bytes; a new line is edited
// once the last one has been handed on whole. A count of 0 is the end of the data.
FetchResult ReadEditedLine(unsigned char* buffer, std::int32_t capacity);

}  // namespace platform
