// What a screen backend provides to the platform layer: a window, a surface
// of its pixels to fill and show, its events, the time and a wait. What
// the host provides is in host.h. Outside platform/ nothing includes this.
//
// A new port, as a checklist:
//   1. A folder of its own, platform/NAME/, with a CMakeLists.txt of one
//      target_sources(gravdemo_platform ...) block and what it links, and
//      one line naming it and its host in platform/CMakeLists.txt.
//   2. Every function below, each as its comment says. Nothing else: the
//      pace, the layout, the drawing of the screen's changes, the result
//      codes and the error line are shared (presentation.cpp, layout.h,
//      graphics.cpp) and the same on every platform.
//   3. A host (host.h): an existing one (posix/, null/) or one of its own.
//   4. Tests as a user meets it: the window's colours (palette.h only) and
//      whole scale from a screenshot, a key and the window's close each
//      ending the run with status 0, 60 frames a second, a key's latency,
//      and the failure line with its true reason when no window can open.
//
// Shared by every build, in platform/:
//   graphics.cpp     initgraph, graphresult, grapherrormsg, closegraph: the
//                    screen, the presentation and the host opened and
//                    closed in order, the result code and the error text
//   screen.h/.cpp    the screen of colour numbers and its change list, and
//                    the kernel's putpixel and getpixel
//   presentation.h/.cpp  the frames' pace and the drawing of the screen
//                    into the backend's surface
//   layout.h/.cpp    where the screen sits in a window of a given size
//   palette.h        the 16 colours a backend shows for the numbers 0 to 15
//   keyboard.cpp     kbhit, the frame's poll
//
// One screen backend per folder, and one host; GRAVDEMO_PLATFORM picks
// both (platform/CMakeLists.txt):
//   sdl/      SDL2 window, on the POSIX host (posix/)
//   browser/  the web page's canvas, with its page side in canvas.js, on
//             the null host (null/)
#pragma once

#include "layout.h"

#include <cstdint>

namespace platform {

// What initgraph's opening gives graphresult: 0, or why it failed.
enum result_code : int {
    opened = 0,
    no_video = -2,   // the platform's video would not start
    no_display = -3, // there is no display to show a window on
    no_window = -4,  // the window could not be made
    no_surface = -5, // the window has no pixels to draw into
    no_canvas = -6,  // the page has no canvas to draw on
    bad_mode = -10,  // not driver 9, mode 2
};

// Called by the backend, and by the host's start-up guards, when opening
// fails, before open_window returns its code: what failed and why, shown
// by grapherrormsg.
void set_failure(const char* what, const char* reason);

// The window. Called by initgraph once the screen is cleared, before the
// host takes the signals and the terminal: opened, or a failing code after
// set_failure.
int open_window();

// Called by closegraph first, before the host puts the terminal back; safe
// when no window is open.
void close_window();

// Whether the backend paces its frames through wait_until (60 a second);
// false where nobody watches (an invisible driver) or the user asked for
// frames as fast as they come. Called once the window has opened.
bool frames_paced();

// The display's refresh, in frames a second, 0 when unknown: unpaced,
// the window is drawn at most once a refresh. Called once the window has
// opened.
int refresh_rate();

// The window's pixels to draw into: their size now, as the next fill and
// push will see it. Called before every full drawing and after the window
// asked for one (a resize); false while the window gives none, and the
// drawing is then tried again at the next frame.
bool take_surface(int* w, int* h);

// Fills a rectangle of the surface, always inside it, with palette colour
// c (0 to 15). Called only after take_surface has given the surface.
void fill(const rect& r, int c);

// Shows the filled rectangles in the window, all at once.
void push(const rect* r, int n);

// Called by kbhit before every frame and at every wakeup of the wait:
// answers the window's waiting events; true once a key (a lone modifier is
// not one) has been pressed in the window or the window has been asked to
// close. A resize or an uncovering calls ask_full_redraw
// (presentation.h). False while no window is open.
bool window_hit();

// The time, in ticks of ticks_per_second, from any fixed start.
std::uint64_t ticks();
std::uint64_t ticks_per_second();

// Sleeps until the tick given, or until something may have come: an event
// for the window, a byte on standard input (host.h's stdin_byte_waiting),
// an ending signal (caught_signal). True when it ended early and the
// caller should look (window_hit, stdin_byte_waiting, caught_signal) and
// wait again; false once the tick has come. A backend that can only wait
// whole display frames (a browser) returns false at the first one at or
// after the tick.
bool wait_until(std::uint64_t tick);

} // namespace platform
