// What the pieces of the platform layer share among themselves; outside
// platform/ only the benchmarks in bench/ include this.
#pragma once

#include <cstdint>

namespace platform {

constexpr int width = 640;
constexpr int height = 480;

// The screen as colour numbers 0 to 15, row by row.
const std::uint8_t* screen_pixels();
void clear_screen();

// Pixels changed since the last take_changes, each as y * width + x.
// Returns the count; when more than max_changes changed, returns -1 and
// the whole screen is to be redrawn.
// A frame plots 126 pixels; beyond this many changes a full redraw is cheaper.
constexpr int max_changes = 4096;
int take_changes(const std::int32_t** list);

// Starts SDL's video on a driver that shows something: 0, or -2 when SDL
// cannot start and -3 when it found no display, after set_failure.
int start_video();

// Opens and closes the window; open returns 0 or a negative graphresult
// code after setting the reason with set_failure.
int open_window();
void close_window();

// Pumps the window's events, presents and paces. True once a key or a close
// request has been seen; false while no window is open.
bool poll_window();

// For the benchmarks: shows the changes at once, where poll_window waits
// for the next refresh; and resizes the open window to s times the screen,
// as a user would, true when the screen is then drawn at that scale.
void present_now();
bool set_scale(int s);

// Raw mode for a terminal on standard input, and the test for a waiting byte.
// terminal_restore is safe in a signal handler; raw mode also puts the
// terminal back when the process ends through exit, as Xlib does when the
// display goes away.
void terminal_raw();
void terminal_restore();
bool stdin_waiting();

// Hang-up, termination and quit while the screen is open. catch_signals
// installs the handler, which puts the terminal back at once; caught_signal
// then tells the keyboard poll which one came (0 for none). release_signals
// puts back the previous actions and, if one came, ends the process by it.
void catch_signals();
int caught_signal();
void release_signals();

void set_failure(const char* what, const char* reason);

} // namespace platform
