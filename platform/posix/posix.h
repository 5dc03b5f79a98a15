// What the POSIX host offers, beyond host.h, to a screen backend that runs
// on it (sdl/, wayland/): the descriptors its wait between frames watches,
// and the guards around the libraries' start. Only such a backend includes
// this.
#pragma once

#include <cstddef>

namespace platform {

// For the wait between frames (sdl/wait.cpp, wayland/wait.cpp), which
// watches both:
// terminal_key_fd is standard input while it is a terminal taking single
// keys, else -1; signal_wake_fd is readable once a signal has come (-1 while
// the signals are not caught), and drain_signal_wakes reads what made it so.
int terminal_key_fd();
int signal_wake_fd();
void drain_signal_wakes();
// Called by the wait when the terminal of terminal_key_fd has hung up: it
// is watched no more, as it would wake every wait at once.
void terminal_hung_up();

// Called by a backend once its window is open on a display server, which
// may stop answering (an X server or compositor stopped, a frozen remote
// display) and hold the program inside its library: catch_signals then
// starts a thread that ends the run at a key or an ending signal all the
// same (guard.cpp). A window on no server (SDL's dummy driver) needs none,
// and so the run keeps its one thread.
void guard_against_stalls();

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
