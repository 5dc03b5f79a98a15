// What the SDL backend's files share among themselves, under the file that
// defines each. Every file owns one job and the state of it; its opening
// comment says which.
#pragma once

#include <SDL.h>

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
void open_standard_descriptors();
void quiet_start();
void start_done();
void fail_start(const char* what, const char* reason);

// events.cpp: clear_hits forgets the keys and close requests of an earlier
// window; answer_events takes every event waiting in SDL's queue.
void clear_hits();
void answer_events();

// presentation.cpp: start_presentation takes the new window's surface and
// refresh rate, false when SDL gives no surface to draw into;
// stop_presentation lets go of the surface; after ask_full_redraw the next
// show_screen redraws the whole window, not only what changed.
bool start_presentation();
void stop_presentation();
void ask_full_redraw();

// terminal.cpp, for the stop and continue handlers of signals.cpp (safe in
// a signal handler): terminal_suspend puts the terminal back before the
// process stops; terminal_continued has terminal_raw_in_foreground take
// single keys again.
void terminal_suspend();
void terminal_continued();

} // namespace platform
