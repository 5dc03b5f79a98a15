// What the SDL backend's files share among themselves, under the file that
// defines each. Every file owns one job and the state of it; its opening
// comment says which. What they ask of the POSIX host is in ../host.h.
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

// wait.cpp: watch_display finds the new window's connection to the display;
// sleep_until blocks until the deadline or until the display, the terminal
// or a signal has something, false once the deadline has come.
void watch_display();
bool sleep_until(std::uint64_t deadline);

} // namespace platform
