// The wait between paced frames, in the kernel: one ppoll on the display's
// connection, the terminal while it takes single keys and the pipe the
// signal handlers write to, until the frame's deadline. The process sleeps
// through the frame and wakes at once for a key, a window event or a
// signal, and only then are SDL's events answered. SDL's own wait for
// events is not used: on X11 it wakes itself with an event sent to the
// window over a second connection, which the X server may take after a run
// ended at once has destroyed the window, and answers with an error on
// standard error.
#include "../backend.h"
#include "../posix/posix.h"
#include "internal.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>
#include <initializer_list>

namespace platform::sdl {
namespace {

int display_fd = -1;
Display* x_display; // X11 only: events Xlib has read wait in its own queue

// SDL gives the Wayland display but not its descriptor; SDL is linked to
// the Wayland client library, so asking it loads nothing new.
int wayland_fd(wl_display* d)
{
    void* lib = SDL_LoadObject("libwayland-client.so.0");
    if (!lib)
        return -1;
    using get_fd = int (*)(wl_display*);
    auto f = reinterpret_cast<get_fd>(SDL_LoadFunction(lib, "wl_display_get_fd"));
    const int fd = f ? f(d) : -1;
    SDL_UnloadObject(lib);
    return fd;
}

timespec span(std::uint64_t ticks)
{
    const std::uint64_t f = SDL_GetPerformanceFrequency();
    return {static_cast<std::time_t>(ticks / f),
            static_cast<long>((ticks % f) * 1'000'000'000ull / f)};
}

} // namespace

std::uint64_t ticks()
{
    return SDL_GetPerformanceCounter();
}

std::uint64_t ticks_per_second()
{
    return SDL_GetPerformanceFrequency();
}

void watch_display()
{
    display_fd = -1;
    x_display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl_window(), &info))
        return;
    if (info.subsystem == SDL_SYSWM_X11) {
        x_display = info.info.x11.display;
        display_fd = ConnectionNumber(x_display);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
        display_fd = wayland_fd(info.info.wl.display);
    }
    if (info.subsystem == SDL_SYSWM_X11 || info.subsystem == SDL_SYSWM_WAYLAND)
        guard_against_stalls();
}

bool wait_until(std::uint64_t deadline)
{
    // Read while the frame was drawn, they would not wake a wait on the
    // connection.
    if (x_display && XQLength(x_display) > 0)
        return true;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline)
        return false;
    pollfd fds[3] = {{signal_wake_fd(), POLLIN, 0}};
    nfds_t n = 1;
    for (const int fd : {display_fd, terminal_key_fd()})
        if (fd >= 0)
            fds[n++] = {fd, POLLIN, 0};
    const bool terminal = n > 1 && fds[n - 1].fd == terminal_key_fd();
    // A display whose connection is unknown is looked at every millisecond.
    std::uint64_t left = deadline - now;
    if (display_fd < 0)
        left = SDL_min(left, SDL_GetPerformanceFrequency() / 1000);
    const timespec t = span(left);
    const int ready = ppoll(fds, n, &t, nullptr);
    if (fds[0].revents & POLLIN)
        drain_signal_wakes();
    if (terminal && (fds[n - 1].revents & (POLLHUP | POLLERR | POLLNVAL)))
        terminal_hung_up();
    return ready != 0 || display_fd < 0;
}

} // namespace platform::sdl
