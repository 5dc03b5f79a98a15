// Which screen backend a Linux build shows its window through, chosen as
// the window opens: gravdemo's own Wayland window where SDL would be asked
// for Wayland, else SDL. SDL 2 draws a Wayland window through its OpenGL
// renderer, all of it every frame (on a software rasteriser, well over a
// core); the Wayland backend sends only the pixels that changed. Where its
// opening fails (no compositor answers, or one without what it needs), SDL
// opens the window instead, as SDL goes on to its next driver.
#include "../backend.h"
#include "backends.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool on_wayland;

// SDL would be asked for Wayland: SDL_VIDEODRIVER names it first, or, with
// no driver named, a compositor is named. A relative name needs the
// runtime directory it lies in, else the client library can reach nothing
// and says so on standard error.
bool wayland_asked()
{
    const char* drivers = std::getenv("SDL_VIDEODRIVER");
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const bool reachable = std::getenv("WAYLAND_SOCKET") || std::getenv("XDG_RUNTIME_DIR") ||
                           (name && name[0] == '/');
    if (!reachable)
        return false;
    if (!drivers || !drivers[0])
        return name || std::getenv("WAYLAND_SOCKET");
    const char* end = std::strchr(drivers, ',');
    const std::size_t n = end ? static_cast<std::size_t>(end - drivers) : std::strlen(drivers);
    return n == 7 && strncasecmp(drivers, "wayland", 7) == 0;
}

} // namespace

int open_window()
{
    on_wayland = wayland_asked() && wayland::open_window() == opened;
    return on_wayland ? opened : sdl::open_window();
}

void close_window()
{
    if (on_wayland)
        wayland::close_window();
    else
        sdl::close_window();
}

bool frames_paced()
{
    return on_wayland ? wayland::frames_paced() : sdl::frames_paced();
}

int refresh_rate()
{
    return on_wayland ? wayland::refresh_rate() : sdl::refresh_rate();
}

bool take_surface(int* w, int* h)
{
    return on_wayland ? wayland::take_surface(w, h) : sdl::take_surface(w, h);
}

void fill(const rect& r, int c)
{
    on_wayland ? wayland::fill(r, c) : sdl::fill(r, c);
}

void push(const rect* r, int n)
{
    on_wayland ? wayland::push(r, n) : sdl::push(r, n);
}

bool window_hit()
{
    return on_wayland ? wayland::window_hit() : sdl::window_hit();
}

std::uint64_t ticks()
{
    return on_wayland ? wayland::ticks() : sdl::ticks();
}

std::uint64_t ticks_per_second()
{
    return on_wayland ? wayland::ticks_per_second() : sdl::ticks_per_second();
}

bool wait_until(std::uint64_t tick)
{
    return on_wayland ? wayland::wait_until(tick) : sdl::wait_until(tick);
}

} // namespace platform
