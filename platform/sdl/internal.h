// What the SDL backend's files share among themselves. Each file owns one job
// and the state of it:
//   window.cpp        the window's life: open_window, close_window
//   events.cpp        the window's events: keys, modifiers, close, redraw
//                     requests; window_hit
//   presentation.cpp  the screen in the window: palette, layout and scale,
//                     drawing, pacing; show_screen, and the benchmarks' hooks
//                     declared in bench_hooks.h
//   video.cpp         starting SDL's video on a driver that shows something
//   startup.cpp       what opening asks of the process, and why it failed
//   terminal.cpp      standard input as a keyboard (termios)
//   signals.cpp       every signal that would end or stop the run
#pragma once

#include <SDL.h>

namespace platform {

// The open window, or null.
SDL_Window* sdl_window();

// Starts SDL's video on a driver that shows something: 0, or -2 when SDL
// cannot start and -3 when it found no display, after fail_start. Through
// a renderer, the window's surface is SDL's framebuffer over a texture
// instead of the display's own pixels.
int start_video(bool through_renderer);

// What opening asks of the process (startup.cpp). open_standard_descriptors
// points closed descriptors 0, 1 and 2 at /dev/null; quiet_start captures
// standard error until start_done; fail_start calls set_failure with the
// reason, or with the descriptors or memory that ran short when they did,
// and with what the libraries wrote meanwhile. Called after SDL is let go.
void open_standard_descriptors();
void quiet_start();
void start_done();
void fail_start(const char* what, const char* reason);

// Forgets the keys and close requests of an earlier window.
void clear_hits();

// Takes every event waiting in SDL's queue.
void answer_events();

// Takes the new window's surface and refresh rate; false when SDL gives no
// surface to draw into. stop_presentation lets go of the surface.
bool start_presentation();
void stop_presentation();

// For the stop and continue handlers (safe in a signal handler):
// terminal_suspend puts the terminal back before the process stops;
// terminal_continued has terminal_raw_in_foreground take single keys again.
void terminal_suspend();
void terminal_continued();

// The next show_screen redraws the whole window, not only what changed.
void ask_full_redraw();

} // namespace platform
