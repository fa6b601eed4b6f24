// Keeps a terminal's modes safe while a line editor has it in its own modes: the modes found
// before the first edited line come back after every line, on every way out of the process
// and while the process is suspended.
#pragma once

namespace platform {

// Saves the terminal's modes and installs the signal handlers: every signal that would end the
// process (and was not ignored) first puts the modes back, then ends it by the same signal. False
// when the descriptor's modes cannot be read (then nothing is installed).
bool GuardTerminal(int fd);

// Around one edited line: while it is being edited, a signal that ends or suspends the process
// first puts the saved modes back. EndEditing restores them itself.
void BeginEditing();
void EndEditing();

// Waits until `fd` has input, or until a resize or a resume needs the editor (then false).
// Such a signal arriving just before the wait still ends it: the two are blocked while a line
// is edited and let through only in here.
bool WaitForTypedInput(int fd);

// Records the editor's own modes once it has set them, for a resumed process to return to.
void NoteEditingModes();

// True once after the window changed size, or after the process was resumed while editing.
bool TakeResize();
bool TakeResume();

// The terminal's echo is off now.
bool EchoIsOff(int fd);

// Bytes were typed before the program asked and wait to be read (the terminal has shown them).
bool TypedAhead(int fd);

// True once when bytes typed after the last edited line's ENTER, while the editor's modes
// echoed nothing, were waiting as it ended: nothing has shown them yet.
bool TakeTypedWhileEditing();

// Reads one byte with the terminal's signal keys and flow control off; -1 when the read fails.
int ReadLiteralByte(int fd);

// Puts the saved modes back if a terminal is guarded; nothing otherwise. Safe in a signal
// handler.
void RestoreTerminalModes();

}  // namespace platform
