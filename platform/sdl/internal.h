// What the SDL backend's files share among themselves, under the file that
// defines each. Every file owns one job and the state of it; its opening
// comment says which. What they ask of the POSIX host is in ../posix/posix.h.
#pragma once

#include "../layout.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

// window.cpp: the open window, or null.
SDL_Window* sdl_window();

// video.cpp: starts SDL's video on a driver that shows something: opened,
// or no_video when SDL cannot start and no_display when it found no
// display, after fail_start. Through a renderer, the window's surface is
// SDL's framebuffer over a texture instead of the display's own pixels.
int start_video(bool through_renderer);

// events.cpp: clear_hits forgets the keys and close requests of an earlier
// window; window_lost ends the run as a close request does.
void clear_hits();
void window_lost();

// x11.cpp: on X11, catch_lost_window has a window destroyed by another
// client end the run, with nothing on standard error, and keeps floods of
// the display's events from holding the run (x11_floods.cpp);
// release_lost_window, after the window is destroyed and before SDL quits,
// puts back SDL's error handler and Xlib's reading of those events.
// x_server_refused tells, once SDL has found no display, whether the X
// server that DISPLAY names refused the connection, with its reason.
void catch_lost_window();
void release_lost_window();
bool x_server_refused(char* reason, std::size_t size);

// x11_floods.cpp: pass_held_events, before each reading of the display,
// hands SDL what a flood's events held back at the last (on X11, from
// catch_lost_window to release_lost_window; nothing elsewhere).
void pass_held_events();

// surface.cpp: open_surface takes the new window's surface and maps the
// palette to its pixels, false when SDL gives no surface to draw into;
// close_surface lets go of it.
bool open_surface();
void close_surface();

// x11_image.cpp: on X11, open_x11_image makes the new window's pixels an
// image of gravdemo's own, false where the window is not an X11 one, the X
// server gives no colours or the image's memory is short (SDL's error then
// says which); x11_image_open tells whether it is in
// use; take, fill and push are take_surface's, fill's and push's then;
// close_x11_image lets it go, before the window is destroyed.
bool open_x11_image();
bool x11_image_open();
bool take_x11_image(int* w, int* h);
void fill_x11_image(const rect& r, int c);
void push_x11_image(const rect* r, int n);
void close_x11_image();

// wait.cpp: watch_display finds the new window's connection to the
// display, for wait_until to sleep on.
void watch_display();

} // namespace platform::sdl
