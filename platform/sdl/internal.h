// What the SDL backend's files share among themselves. Each file owns one job
// and the state of it:
//   window.cpp        the window's life: open_window, close_window
//   events.cpp        the window's events: keys, modifiers, close, redraw
//                     requests; window_hit
//   presentation.cpp  the screen in the window: palette, layout and scale,
//                     drawing, pacing; show_screen, and the benchmarks' hooks
//                     declared in bench_hooks.h
//   video.cpp         starting SDL's video on a driver that shows something
//   terminal.cpp      standard input as a keyboard (termios)
//   signals.cpp       hang-up, termination and quit while the screen is open
#pragma once

#include <SDL.h>

namespace platform {

// The open window, or null.
SDL_Window* sdl_window();

// Starts SDL's video on a driver that shows something: 0, or -2 when SDL
// cannot start and -3 when it found no display, after set_failure.
int start_video();

// Forgets the keys and close requests of an earlier window.
void clear_hits();

// Takes every event waiting in SDL's queue.
void answer_events();

// Takes the new window's surface and refresh rate; false when SDL gives no
// surface to draw into. stop_presentation lets go of the surface.
bool start_presentation();
void stop_presentation();

// The next show_screen redraws the whole window, not only what changed.
void ask_full_redraw();

} // namespace platform
