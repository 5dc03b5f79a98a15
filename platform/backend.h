// The platform layer behind graphics.h and keyboard.h, and what a screen
// backend provides to it; what the host provides is in host.h. Outside
// platform/ nothing includes this.
//
// Shared by every build, in platform/:
//   graphics.cpp  initgraph, graphresult, grapherrormsg, closegraph: the
//                 screen and the host opened and closed in order, the
//                 kernel's result codes and error text (set_failure below)
//   screen.h/.cpp the screen of colour numbers and its change list, and the
//                 kernel's putpixel and getpixel
//   palette.h     the 16 colours a backend shows for the numbers 0 to 15
//   keyboard.cpp  kbhit, the frame's poll: end by a caught signal, a key in
//                 the window or a byte on standard input, else show the
//                 screen and wait for the next frame
//   host.h        what a host provides: the terminal and the signals
//
// One screen backend per folder, and one host; the build links one of each:
//   sdl/          SDL2 window (sdl/internal.h maps its files), on the
//                 POSIX host
//   browser/      the web page's canvas (canvas.cpp, with its page side in
//                 canvas.js), on null_host.cpp
//   posix/        the POSIX host: the terminal, the signals and the guards
//                 around the libraries' start (posix/internal.h)
//   null_host.cpp the host of a build with no terminal and no signals
#pragma once

namespace platform {

// Called by the backend, and by the host's start-up guards, when opening
// fails, before open_window returns its negative code: what failed and
// why, shown by grapherrormsg.
void set_failure(const char* what, const char* reason);

// What every screen backend provides.

// The window that shows the screen. Called by initgraph once the screen is
// cleared, before the host takes the signals and the terminal: 0, or a
// negative graphresult code after set_failure.
int open_window();

// Called by closegraph first, before the host puts the terminal back; safe
// when no window is open.
void close_window();

// Called by kbhit once a frame, when no key waits: brings the window up to
// date with the screen, answering what the window asked for at the last
// window_hit (a redraw after an expose or a resize), and waits for the next
// frame, 60 a second. The wait ends early once a key has come, in the
// window or on standard input (host.h's stdin_byte_waiting), and then
// returns true; it ends at once for an ending signal (caught_signal), for
// kbhit to act on. Nothing, and false, while no window is open.
bool show_screen();

// Called by kbhit before every frame: answers the window's waiting events;
// true once a key (a lone modifier is not one) has been pressed in the
// window or the window has been asked to close; false while no window is
// open.
bool window_hit();

} // namespace platform
