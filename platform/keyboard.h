// gravdemo's keystroke test, which also shows each frame and paces the run.
#pragma once

// True once a key has been pressed in the window (a lone modifier is not a
// key), the window has been asked to close, or a byte waits on standard
// input (on a terminal, only while the program is its foreground job: in
// the background the keys are the shell's). Never waits for a key and
// never reads standard input. Called by main before every frame: it also
// shows the screen, answers the window and paces the frames, 60 a second.
// After a signal that ends the process it closes the screen and ends the
// process by that signal.
bool kbhit();
