// The time, the wait between paced frames and the window's events. The
// wait is one ppoll on the compositor's connection, the terminal while it
// takes single keys and the pipe the signal handlers write to, until the
// frame's deadline; whatever came on the connection is read then, and
// answered by window_hit. Requests are sent without blocking: a compositor
// that has stopped reading leaves them queued, the wait watches for the
// connection to take them again, and meanwhile nothing new is sent (the
// client library would end the connection on a second full queue), so a
// stalled compositor holds up neither the frames' wait nor the run's end.
#include "../backend.h"
#include "../posix/posix.h"
#include "internal.h"

#include <poll.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform::wayland {
namespace {

constexpr std::uint64_t second = 1'000'000'000;

bool blocked;

// Reads what the connection holds, if anything, without waiting; a broken
// connection ends the run.
void read_waiting(short revents)
{
    wl_display* d = connection();
    if (revents & (POLLIN | POLLERR | POLLHUP)) {
        if (wl_display_read_events(d) < 0)
            lost(errno);
    } else {
        wl_display_cancel_read(d);
    }
}

void answer()
{
    if (wl_display_dispatch_pending(connection()) < 0)
        lost(wl_display_get_error(connection()));
}

} // namespace

bool send_queued()
{
    if (wl_display_flush(connection()) >= 0) {
        blocked = false;
    } else if (errno == EAGAIN) {
        blocked = true;
    } else {
        lost(errno);
    }
    return !blocked;
}

bool sending_blocked()
{
    return blocked;
}

std::uint64_t ticks()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * second + static_cast<std::uint64_t>(t.tv_nsec);
}

std::uint64_t ticks_per_second()
{
    return second;
}

// SDL_RENDER_VSYNC=0 asks for frames as fast as they come, read as SDL
// reads it for its own window, so the one setting holds whichever window
// a run has.
bool frames_paced()
{
    const char* vsync = std::getenv("SDL_RENDER_VSYNC");
    return !vsync || (std::strcmp(vsync, "0") != 0 && strcasecmp(vsync, "false") != 0);
}

int refresh_rate()
{
    return output_refresh();
}

// Events already read and queued are answered first: a wait on the
// connection would not see them.
bool wait_until(std::uint64_t deadline)
{
    wl_display* d = connection();
    if (wl_display_prepare_read(d) != 0)
        return true;
    const std::uint64_t now = ticks();
    if (now >= deadline) {
        wl_display_cancel_read(d);
        return false;
    }
    if (blocked)
        send_queued();
    pollfd fds[3] = {{signal_wake_fd(), POLLIN, 0},
                     {wl_display_get_fd(d), static_cast<short>(blocked ? POLLIN | POLLOUT : POLLIN), 0}};
    nfds_t n = 2;
    if (const int fd = terminal_key_fd(); fd >= 0)
        fds[n++] = {fd, POLLIN, 0};
    const bool terminal = n == 3;
    const std::uint64_t left = deadline - now;
    const timespec t{static_cast<std::time_t>(left / second), static_cast<long>(left % second)};
    const int ready = ppoll(fds, n, &t, nullptr);
    read_waiting(fds[1].revents);
    if (fds[1].revents & POLLOUT)
        send_queued();
    if (fds[0].revents & POLLIN)
        drain_signal_wakes();
    // A hung-up terminal would wake every wait at once.
    if (terminal && (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)))
        terminal_hung_up();
    return ready != 0;
}

// Called before every frame too, when frames run unpaced and nothing
// waits: what has come on the connection is read then, without waiting.
bool window_hit()
{
    wl_display* d = connection();
    if (!d)
        return false;
    if (wl_display_prepare_read(d) == 0) {
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        read_waiting(poll(&p, 1, 0) == 1 ? p.revents : 0);
    }
    answer();
    show_pending();
    // What answering asked for (a keyboard, a pong) goes now, not with the
    // next picture, which a still screen never sends; with nothing queued
    // this costs no system call.
    send_queued();
    return key_hit() || close_asked();
}

} // namespace platform::wayland
