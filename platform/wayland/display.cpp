// The connection to the compositor: the globals the window needs, the
// outputs it may be on, the window opened and closed, and the end of a run
// whose compositor has gone. The opening waits for the compositor's answers
// (a roundtrip); nothing after it does.
#include "../backend.h"
#include "../host.h"
#include "../posix/posix.h"
#include "internal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::wayland {
namespace {

constexpr int max_outputs = 8;

struct output {
    wl_output* o;
    std::uint32_t name;
    int scale, refresh, w, h;
    bool on; // the window is on it
};

wl_display* display;
wl_registry* registry;
wl_compositor* comp;
wl_shm* memory;
xdg_wm_base* wm;
zxdg_decoration_manager_v1* deco;
wl_seat* keyboard_seat;
output outputs[max_outputs];
int n_outputs;

void pong(void*, xdg_wm_base* b, std::uint32_t serial)
{
    xdg_wm_base_pong(b, serial);
}
const xdg_wm_base_listener wm_listener{pong};

output* find(wl_output* o)
{
    for (int i = 0; i < n_outputs; ++i)
        if (outputs[i].o == o)
            return &outputs[i];
    return nullptr;
}

void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, const char*, const char*, std::int32_t)
{
}

void mode(void*, wl_output* o, std::uint32_t flags, std::int32_t w, std::int32_t h,
          std::int32_t mhz)
{
    output* p = find(o);
    if (p && (flags & WL_OUTPUT_MODE_CURRENT)) {
        p->w = w;
        p->h = h;
        p->refresh = (mhz + 500) / 1000;
    }
}

void done(void*, wl_output*)
{
    rescale();
}

void scale(void*, wl_output* o, std::int32_t s)
{
    if (output* p = find(o))
        p->scale = std::max(1, s);
}
// Bound at version 3 at most, an output names and describes itself in no event.
const wl_output_listener output_listener{geometry, mode, done, scale, nullptr, nullptr};

template <typename T>
T* bind(std::uint32_t name, const wl_interface* i, std::uint32_t offered, std::uint32_t wanted)
{
    return static_cast<T*>(wl_registry_bind(registry, name, i, std::min(offered, wanted)));
}

void global(void*, wl_registry*, std::uint32_t name, const char* i, std::uint32_t v)
{
    if (std::strcmp(i, wl_compositor_interface.name) == 0 && v >= 4 && !comp) {
        comp = bind<wl_compositor>(name, &wl_compositor_interface, v, 4);
    } else if (std::strcmp(i, wl_shm_interface.name) == 0 && !memory) {
        memory = bind<wl_shm>(name, &wl_shm_interface, v, 1);
    } else if (std::strcmp(i, xdg_wm_base_interface.name) == 0 && !wm) {
        wm = bind<xdg_wm_base>(name, &xdg_wm_base_interface, v, 1);
        xdg_wm_base_add_listener(wm, &wm_listener, nullptr);
    } else if (std::strcmp(i, zxdg_decoration_manager_v1_interface.name) == 0 && !deco) {
        deco = bind<zxdg_decoration_manager_v1>(name, &zxdg_decoration_manager_v1_interface, v, 1);
    } else if (std::strcmp(i, wl_seat_interface.name) == 0 && !keyboard_seat) {
        keyboard_seat = bind<wl_seat>(name, &wl_seat_interface, v, 5);
    } else if (std::strcmp(i, wl_output_interface.name) == 0 && v >= 2 && n_outputs < max_outputs) {
        output& p = outputs[n_outputs++];
        p = {bind<wl_output>(name, &wl_output_interface, v, 3), name, 1, 0, 0, 0, false};
        wl_output_add_listener(p.o, &output_listener, nullptr);
    }
}

// An output unplugged: the window's scale follows the outputs left.
void global_remove(void*, wl_registry*, std::uint32_t name)
{
    for (int i = 0; i < n_outputs; ++i)
        if (outputs[i].name == name) {
            wl_output_destroy(outputs[i].o);
            outputs[i] = outputs[--n_outputs];
            rescale();
            return;
        }
}
const wl_registry_listener registry_listener{global, global_remove};

void let_go()
{
    drop_keys();
    drop_window();
    drop_buffers();
    for (int i = 0; i < n_outputs; ++i)
        wl_output_destroy(outputs[i].o);
    n_outputs = 0;
    drop(deco, zxdg_decoration_manager_v1_destroy);
    drop(wm, xdg_wm_base_destroy);
    drop(keyboard_seat, wl_seat_destroy);
    drop(memory, wl_shm_destroy);
    drop(comp, wl_compositor_destroy);
    drop(registry, wl_registry_destroy);
    if (display) {
        send_queued();
        wl_display_disconnect(display);
    }
    display = nullptr;
}

// Two roundtrips: the globals, then what the outputs and the seat say of
// themselves once bound; then the window's first state.
int open_all()
{
    display = wl_display_connect(nullptr);
    if (!display)
        return no_display;
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0)
        return no_video;
    if (!comp || !memory || !wm)
        return no_video;
    if (!make_window())
        return no_window;
    watch_keys();
    while (!configured())
        if (wl_display_dispatch(display) < 0)
            return no_window;
    return opened;
}

// The display's name, with anything that is not printable written as
// \xNN, so the line stays one line whatever the environment holds.
void display_name(char* text, std::size_t size)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::snprintf(text, size, "WAYLAND_DISPLAY=");
    std::size_t n = std::strlen(text);
    for (const char* c = name ? name : "wayland-0"; *c && n + 5 < size; ++c) {
        const auto b = static_cast<unsigned char>(*c);
        n += b < 0x20 || b == 0x7f ? std::snprintf(text + n, size - n, "\\x%02x", b)
                                   : std::snprintf(text + n, size - n, "%c", *c);
    }
}

} // namespace

wl_display* connection()
{
    return display;
}

wl_compositor* compositor()
{
    return comp;
}

wl_shm* shm()
{
    return memory;
}

xdg_wm_base* shell()
{
    return wm;
}

zxdg_decoration_manager_v1* decorations()
{
    return deco;
}

wl_seat* seat()
{
    return keyboard_seat;
}

void enter_output(wl_output* o, bool on)
{
    if (output* p = find(o))
        p->on = on;
    rescale();
}

int output_scale()
{
    int s = 0;
    for (int i = 0; i < n_outputs; ++i)
        if (outputs[i].on)
            s = std::max(s, outputs[i].scale);
    return s > 0 ? s : n_outputs > 0 ? outputs[0].scale : 1;
}

int output_refresh()
{
    return n_outputs > 0 ? outputs[0].refresh : 0;
}

void output_size(int* w, int* h)
{
    *w = *h = 0;
    if (n_outputs > 0 && outputs[0].scale > 0) {
        *w = outputs[0].w / outputs[0].scale;
        *h = outputs[0].h / outputs[0].scale;
    }
}

// Called where the client library has found the connection broken: the
// terminal is put back, the line names the display and why, and the run
// ends with status 1, as it does when an X server goes.
void lost(int error)
{
    char name[160];
    display_name(name, sizeof name);
    char line[320];
    const int n = std::snprintf(line, sizeof line, "gravdemo: lost the Wayland compositor at %s: %s\n",
                                name, std::strerror(error ? error : EPIPE));
    terminal_restore();
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, line, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof line) - 1)));
    wl_display_disconnect(display);
    display = nullptr;
    std::exit(1);
}

// Any failure lets go of everything: the caller (../linux/) then tries SDL,
// as SDL itself goes on to its next driver, with what was captured from
// the client library dropped and the signals as they were.
int open_window()
{
    guard_start();
    const int code = open_all();
    if (code != opened)
        let_go();
    else
        guard_against_stalls();
    start_done(true);
    return code;
}

void close_window()
{
    let_go();
}

} // namespace platform::wayland
