// What every host provides: the process around the screen, its terminal and
// its signals. posix/ is the host of the native build, and what it offers
// besides to a backend that runs on it is in posix/posix.h; a build with
// neither a terminal nor signals (the web page) links null/, where every
// call does nothing. Outside platform/ nothing includes this.
#pragma once

namespace platform {

// What every host provides.

// Every signal that would end or stop the process, while the screen is
// open. Called by initgraph once the window has opened, before
// terminal_raw: an ending signal then puts the terminal back at once and
// leaves its number for caught_signal; a stop request puts the terminal
// back and stops. A host without signals does nothing.
void catch_signals();

// Standard input as a keyboard: a terminal in the foreground is switched to
// single keys. Called by initgraph, after catch_signals.
void terminal_raw();

// The ending signal that has come, 0 for none. Called by kbhit before it
// looks for a key and again after show_screen, and by a screen backend's
// wait at each wakeup, to end the wait at once.
int caught_signal();

// Switches a terminal the program has been brought to the foreground of
// since, or continued in after a stop. Called by kbhit before every frame
// the window has no key for, before stdin_byte_waiting.
void terminal_raw_in_foreground();

// Whether a byte waits on standard input, without taking it. Called by
// kbhit before every frame, and by a screen backend's wait at each wakeup.
// False in a host without a terminal.
bool stdin_byte_waiting();

// Takes the terminal's end-of-file character when it is the byte waiting
// first: left queued, the shell would read it as the end of its input and
// exit. Called by closegraph after close_window, before terminal_restore.
void terminal_drop_end_of_file();

// Puts the terminal back as it was. Called by closegraph, and by the host's
// own signal handlers and exit hook: safe in a signal handler.
void terminal_restore();

// Puts back the signals' previous actions and, if an ending signal came,
// ends the process by it. Called by closegraph, last.
void release_signals();

} // namespace platform
