// The window: an xdg-shell toplevel whose size the compositor sets, at the
// largest whole multiple of 640 x 480 that fits the output when it leaves
// the choice to the window, with the compositor's own title bar where it
// offers one (xdg-decoration). Its pixels are the window's size times the
// scale of the output it is on, so a scaled output shows them one for one.
#include "../presentation.h"
#include "../screen.h"
#include "internal.h"

#include <algorithm>

namespace platform::wayland {
namespace {

wl_surface* surface;
xdg_surface* xsurface;
xdg_toplevel* toplevel;
zxdg_toplevel_decoration_v1* decoration;
bool first_configure;
bool closing;
int asked_w, asked_h;   // the latest size the compositor asked for, 0 for ours
std::uint32_t serial;   // the latest configure, acknowledged once shown
bool unacked;
int shown_w, shown_h, shown_scale; // what the window's pixels were made for

// The largest whole multiple of the screen that leaves room for a title
// bar and borders on the output, in the compositor's pixels.
void opening_size(int* w, int* h)
{
    int ow, oh;
    output_size(&ow, &oh);
    int s = 1;
    while (width * (s + 1) * 10 <= ow * 9 && height * (s + 1) * 10 <= oh * 9)
        ++s;
    *w = width * s;
    *h = height * s;
}

void asked_size(int* w, int* h)
{
    if (asked_w > 0 && asked_h > 0) {
        *w = asked_w;
        *h = asked_h;
    } else {
        opening_size(w, h);
    }
}

// A redraw once the size or the scale changes; a configure that keeps both
// (focus, activation) is acknowledged with the next picture.
void check_shown()
{
    int w, h;
    asked_size(&w, &h);
    if (w != shown_w || h != shown_h || output_scale() != shown_scale)
        ask_full_redraw();
}

void toplevel_configure(void*, xdg_toplevel*, std::int32_t w, std::int32_t h, wl_array*)
{
    asked_w = w;
    asked_h = h;
}

void toplevel_close(void*, xdg_toplevel*)
{
    closing = true;
}
// Bound at version 1, the toplevel has no later events.
const xdg_toplevel_listener toplevel_listener{toplevel_configure, toplevel_close, nullptr, nullptr};

void surface_configure(void*, xdg_surface*, std::uint32_t s)
{
    serial = s;
    unacked = true;
    first_configure = true;
    check_shown();
}
const xdg_surface_listener xsurface_listener{surface_configure};

void enter(void*, wl_surface*, wl_output* o)
{
    enter_output(o, true);
}

void leave(void*, wl_surface*, wl_output* o)
{
    enter_output(o, false);
}
const wl_surface_listener surface_listener{enter, leave};

} // namespace

wl_surface* window_surface()
{
    return surface;
}

bool make_window()
{
    first_configure = closing = unacked = false;
    asked_w = asked_h = shown_w = shown_h = shown_scale = 0;
    surface = wl_compositor_create_surface(compositor());
    wl_surface_add_listener(surface, &surface_listener, nullptr);
    xsurface = xdg_wm_base_get_xdg_surface(shell(), surface);
    xdg_surface_add_listener(xsurface, &xsurface_listener, nullptr);
    toplevel = xdg_surface_get_toplevel(xsurface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, nullptr);
    xdg_toplevel_set_title(toplevel, "gravdemo");
    xdg_toplevel_set_app_id(toplevel, GRAVDEMO_ID);
    if (decorations()) {
        decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations(), toplevel);
        zxdg_toplevel_decoration_v1_set_mode(decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // The first commit, with no pixels, asks for the first configure.
    wl_surface_commit(surface);
    return surface && xsurface && toplevel;
}

void drop_window()
{
    drop(decoration, zxdg_toplevel_decoration_v1_destroy);
    drop(toplevel, xdg_toplevel_destroy);
    drop(xsurface, xdg_surface_destroy);
    drop(surface, wl_surface_destroy);
}

bool configured()
{
    return first_configure;
}

bool apply_configure(int* w, int* h)
{
    if (!first_configure)
        return false;
    asked_size(&shown_w, &shown_h);
    const int s = output_scale();
    if (s != shown_scale)
        wl_surface_set_buffer_scale(surface, s);
    shown_scale = s;
    *w = shown_w * s;
    *h = shown_h * s;
    return true;
}

// A configure that changed the size is shown only after the full redraw
// has taken it (apply_configure).
void ack_configure()
{
    int w, h;
    asked_size(&w, &h);
    if (unacked && w == shown_w && h == shown_h) {
        xdg_surface_ack_configure(xsurface, serial);
        unacked = false;
    }
}

bool close_asked()
{
    return closing;
}

void rescale()
{
    if (first_configure)
        check_shown();
}

} // namespace platform::wayland
