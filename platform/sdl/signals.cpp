// Hang-up, termination and quit requests end the run as they would without
// the program, but only once the terminal and the window are put back.
// The handler does only async-signal-safe work: it puts the terminal
// settings back (tcsetattr) and records the signal. Closing the window needs
// SDL, which a handler must not call, so it waits for the next keyboard poll,
// at most one frame away; closegraph then raises the signal again with its
// default action, so the parent sees how the run ended. A second such signal
// before that poll ends the process at once.
// A display that goes away mid-write would raise SIGPIPE and end the run
// with the terminal still raw; while the window is open the signal is
// ignored, so the lost connection takes the exit path instead.
// The interrupt key gets no handler: with the terminal's signal keys off it
// is an ordinary keystroke. A signal the parent chose to ignore stays ignored.
#include "../backend.h"

#include <atomic>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

constexpr int ending[] = {SIGHUP, SIGTERM, SIGQUIT};
constexpr int count = sizeof ending / sizeof ending[0];
struct sigaction previous[count];
bool installed[count];
struct sigaction previous_pipe;
bool active;
std::atomic<int> caught;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void end_by(int sig)
{
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// While it runs all three signals are blocked, so a raise here takes effect
// when it returns.
void on_ending_signal(int sig)
{
    const int saved_errno = errno;
    terminal_restore();
    if (caught.exchange(sig) != 0)
        end_by(sig);
    errno = saved_errno;
}

} // namespace

void catch_signals()
{
    if (active)
        return;
    active = true;
    caught = 0;
    struct sigaction a {};
    a.sa_handler = on_ending_signal;
    sigemptyset(&a.sa_mask);
    for (int s : ending)
        sigaddset(&a.sa_mask, s);
    a.sa_flags = SA_RESTART;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous_pipe);
    for (int i = 0; i < count; ++i) {
        sigaction(ending[i], &a, &previous[i]);
        installed[i] = previous[i].sa_handler != SIG_IGN;
        if (!installed[i])
            sigaction(ending[i], &previous[i], nullptr);
    }
}

int caught_signal()
{
    return caught;
}

void release_signals()
{
    if (!active)
        return;
    active = false;
    sigaction(SIGPIPE, &previous_pipe, nullptr);
    for (int i = 0; i < count; ++i)
        if (installed[i])
            sigaction(ending[i], &previous[i], nullptr);
    if (const int sig = caught.exchange(0))
        end_by(sig);
}

} // namespace platform
