// What a screen backend provides to the platform layer: a window, a surface
// of its pixels to fill and show, its events, the time and a wait. What
// the host provides is in host.h. Outside platform/ nothing includes this.
//
// A new port, as a checklist:
//   1. A folder of its own, platform/NAME/, with a CMakeLists.txt of one
//      target_sources(gravdemo_platform ...) block and what it links, and
//      one line naming it and its host in platform/CMakeLists.txt.
//   2. Every function of backend_calls.h, each as its comment says.
//      Nothing else: the pace, the layout, the drawing of the screen's
//      changes, the result codes and the error line are shared
//      (presentation.cpp, layout.h, graphics.cpp) and the same on every
//      platform.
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
// them (platform/CMakeLists.txt):
//   linux     sdl/ (SDL2's window) and wayland/ (gravdemo's own Wayland
//             window), each in a namespace of its own, with linux/ filling
//             this contract through the one chosen as the window opens, on
//             the POSIX host (posix/)
//   browser   browser/, the web page's canvas, with its page side in
//             canvas.js, on the null host (null/)
//   windows   gdi/, a Win32 window drawn through GDI, on the Windows host
//             (win32/)
//   dos       vga/, the VGA's mode 12h, on the DOS host (dos/); its screen
//             is the VGA's memory and its pace the retrace, in place of
//             screen.cpp's and presentation.cpp's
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

// What every screen backend provides, one call after another.
#include "backend_calls.h"

} // namespace platform
