// What the SDL backend's files share among themselves, under the file that
// defines each. Every file owns one job and the state of it; its opening
// comment says which.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// window.cpp: the open window, or null.
SDL_Window* sdl_window();

// video.cpp: starts SDL's video on a driver that shows something: 0, or -2
// when SDL cannot start and -3 when it found no display, after fail_start.
// Through a renderer, the window's surface is SDL's framebuffer over a
// texture instead of the display's own pixels.
int start_video(bool through_renderer);

// startup.cpp: what opening asks of the process. open_standard_descriptors
// points closed descriptors 0, 1 and 2 at /dev/null; quiet_start captures
// standard error until start_done; fail_start calls set_failure with the
// reason, or with the descriptors or memory that ran short when they did,
// and with what the libraries wrote meanwhile. Called after SDL is let go.
// start_output_mark is where what the libraries write next will start in
// the captured standard error, -1 while it is not captured;
// start_output_since reads it from there, on one line; forget_start_output
// drops what was captured, already told in a reason.
void open_standard_descriptors();
void quiet_start();
void start_done();
void fail_start(const char* what, const char* reason);
long start_output_mark();
void start_output_since(long mark, char* text, std::size_t size);
void forget_start_output();

// events.cpp: clear_hits forgets the keys and close requests of an earlier
// window; answer_events reads the display once and takes every event
// waiting in SDL's queue; window_lost ends the run as a close request does.
void clear_hits();
void answer_events();
void window_lost();

// x11.cpp: on X11, catch_lost_window has a window destroyed by another
// client end the run, with nothing on standard error; release_lost_window,
// after the window is destroyed and before SDL quits, puts SDL's handler
// back. x_server_refused tells, once SDL has found no display, whether the
// X server that DISPLAY names refused the connection, with its reason.
void catch_lost_window();
void release_lost_window();
bool x_server_refused(char* reason, std::size_t size);

// presentation.cpp: start_presentation takes the new window's surface and
// refresh rate, false when SDL gives no surface to draw into;
// stop_presentation lets go of the surface; after ask_full_redraw the next
// show_screen redraws the whole window, not only what changed.
bool start_presentation();
void stop_presentation();
void ask_full_redraw();
// For show_screen's drawing and the benchmarks' hooks
// (bench/present_hooks.cpp): take_surface takes the window's surface
// afresh and places the screen in it, returning the whole scale the screen
// is drawn at, 0 when the window is smaller than the screen, -1 when SDL
// gives no surface; draw_changes draws the screen's changes into it.
int take_surface();
void draw_changes();

// terminal.cpp, for the stop and continue handlers of signals.cpp (safe in
// a signal handler): terminal_suspend puts the terminal back before the
// process stops; terminal_continued has terminal_raw_in_foreground take
// single keys again. For the wait of wait.cpp: terminal_key_fd is standard
// input while it is a terminal taking single keys, else -1.
void terminal_suspend();
void terminal_continued();
int terminal_key_fd();

// signals.cpp, for the wait: a descriptor that is readable once a signal
// has come (-1 while the signals are not caught), and the reading of what
// made it so.
int signal_wake_fd();
void drain_signal_wakes();

// wait.cpp: watch_display finds the new window's connection to the display;
// sleep_until blocks until the deadline or until the display, the terminal
// or a signal has something, false once the deadline has come.
void watch_display();
bool sleep_until(std::uint64_t deadline);

} // namespace platform
