// What the Wayland backend's files share among themselves, under the file
// that defines each. Every file owns one job and the state of it; its
// opening comment says which. The contract they fill is backend.h's, in
// this namespace (../linux/backends.h).
#pragma once

#include "xdg-decoration-unstable-v1.h"
#include "xdg-shell.h"

#include <wayland-client.h>

#include <cstdint>

namespace platform::wayland {

// display.cpp: the connection and the globals the window needs, null while
// closed; lost ends the run as a lost X server does: status 1, one line on
// standard error naming the display, the terminal put back.
wl_display* connection();
wl_compositor* compositor();
wl_shm* shm();
xdg_wm_base* shell();
zxdg_decoration_manager_v1* decorations();
wl_seat* seat();
// enter_output marks an output as one the window is on, or no longer on;
// output_scale is the largest scale among those (before the window is on
// one, the first output's); output_refresh the first output's refresh, in
// frames a second, 0 when unknown.
void enter_output(wl_output* o, bool on);
int output_scale();
int output_refresh();
// The first output's size in the compositor's (scaled) pixels, 0 x 0 unknown.
void output_size(int* w, int* h);
[[noreturn]] void lost(int error);

// window.cpp: the window's surface, null while closed; make_window and
// drop_window create and destroy it; configured is true once the
// compositor has told the window its first state; apply_configure takes
// the latest size the compositor asked for and tells the size of the
// window's pixels (its size times the output's scale), false before the
// first; ack_configure, before each commit, acknowledges what the pixels
// committed now show; close_asked is true once the compositor asked the
// window to close; rescale follows the window to an output of another
// scale.
wl_surface* window_surface();
bool make_window();
void drop_window();
bool configured();
bool apply_configure(int* w, int* h);
void ack_configure();
bool close_asked();
void rescale();

// buffers.cpp: the window's pixels, kept whole in memory and copied into
// whichever shared-memory buffer the compositor has let go of; drop_buffers
// lets go of all of them; show_pending shows what a push could not, once a
// buffer is free and the connection takes requests again.
void drop_buffers();
void show_pending();

// keys.cpp: the seat's keyboard; a key that is not a modifier, pressed in
// the window, sets key_hit.
void watch_keys();
void drop_keys();
bool key_hit();

// wait.cpp: send what is queued for the compositor without blocking; false
// while the connection takes no more (a stalled compositor), and then
// nothing new is sent until it does.
bool send_queued();
bool sending_blocked();

// Lets go of a protocol object: through its destructor, which asks the
// compositor to destroy it, while the connection takes requests; else only
// here, so that the closing never waits on a stalled compositor.
template <typename T>
void drop(T*& p, void (*destroy)(T*))
{
    if (!p)
        return;
    if (sending_blocked())
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(p));
    else
        destroy(p);
    p = nullptr;
}

} // namespace platform::wayland
