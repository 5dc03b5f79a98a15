// What the SDL backend's two Xlib files share: x11.cpp finds the window's
// display and window and hands them to x11_floods.cpp.
#pragma once

#include <X11/Xlib.h>

namespace platform::sdl {

// x11_floods.cpp: hold_floods keeps floods of events from the window's
// display from holding SDL's reading of it; release_floods, before the
// display is closed, stops.
void hold_floods(Display* d, Window w);
void release_floods();

} // namespace platform::sdl
