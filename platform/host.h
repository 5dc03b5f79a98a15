// What the host provides: the process around the screen, its terminal and
// its signals. posix/ is the host of the native build; a build with neither
// (the web page) links null_host.cpp, where every call does nothing.
// Outside platform/ nothing includes this.
#pragma once

#include <cstddef>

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

// What the POSIX host offers besides, to the screen backend that runs on
// it (sdl/); null_host.cpp has none of it.

// For the wait between frames (sdl/wait.cpp), which watches both:
// terminal_key_fd is standard input while it is a terminal taking single
// keys, else -1; signal_wake_fd is readable once a signal has come (-1 while
// the signals are not caught), and drain_signal_wakes reads what made it so.
int terminal_key_fd();
int signal_wake_fd();
void drain_signal_wakes();

// The start-up guards, around the libraries' start in open_window
// (sdl/window.cpp). guard_start, first: closed descriptors 0, 1 and 2 are
// pointed at /dev/null, SIGPIPE is ignored, so a failed start still prints
// its line on a pipe whose reader has gone, and standard error is captured.
// start_done, last, puts standard error back, and SIGPIPE's action when the
// screen opened. fail_start, for every failure in between (video.cpp,
// window.cpp), after the libraries are let go: set_failure with the reason,
// or with the descriptors or memory that ran short when they did, and with
// what the libraries wrote meanwhile. For x11.cpp: start_output_mark is
// where what the libraries write next will start in the captured standard
// error, -1 while it is not captured; start_output_since reads it from
// there, on one line; forget_start_output drops what was captured, already
// told in a reason.
void guard_start();
void start_done(bool opened);
void fail_start(const char* what, const char* reason);
long start_output_mark();
void start_output_since(long mark, char* text, std::size_t size);
void forget_start_output();

} // namespace platform
