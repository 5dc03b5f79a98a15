// The POSIX host's signals: every signal that would end or stop the program
// puts the terminal back first, so no way out leaves the user typing blind.
// A signal that ends the process ends it as it would without the program,
// but only once the terminal and the window are put back. The handler does
// only async-signal-safe work: it puts the terminal settings back
// (tcsetattr) and records the signal. Closing the window needs the screen
// backend (SDL), which a handler must not call, so it waits for the next
// keyboard poll, at most one frame away; closegraph then raises the signal
// again with its default action, so the parent sees how the run ended. A
// second such signal before that poll ends the process at once. A fault (a
// bad access, an abort) cannot wait for the poll: the terminal is put back
// and the signal raised again at once.
// A stop request puts the terminal back and stops with the default action,
// as less and vim do; on continue the keyboard poll takes single keys again
// once the program is the foreground job. A STOP, which cannot be caught,
// is repaired the same way on continue.
// A display that goes away mid-write would raise SIGPIPE and end the run
// with the terminal still raw; while the window is open the signal is
// ignored, so the lost connection takes the exit path instead.
// The wait between frames sleeps in the kernel; a handler writes a byte to
// a pipe the wait watches, so a signal that comes on any thread, or just
// before the wait, still ends it at once; and to the guard's (guard.cpp),
// which ends the process when a display that stopped answering holds the
// program.
// With the terminal's signal keys off, the interrupt key is an ordinary
// keystroke; SIGINT sent from outside ends the run like any ending signal.
// A signal the parent chose to ignore, or that another part of the process
// (a sanitizer) already handles, is left as it is.
#include "../host.h"
#include "posix.h"
#include "internal.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

// The signals whose default action ends the process, apart from the faults,
// SIGPIPE (ignored while the window is open) and the real-time signals,
// whose numbers are known only at run time; SIGKILL cannot be caught.
constexpr int ending[] = {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                          SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR};
constexpr int faults[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
constexpr int stops[] = {SIGTSTP, SIGTTIN, SIGTTOU};

constexpr int max_signal = 65;
struct sigaction previous[max_signal];
bool installed[max_signal];
struct sigaction previous_pipe;
bool active;
std::atomic<int> caught;
int wake[2] = {-1, -1}; // the pipe the handlers wake the wait through
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

// Async-signal-safe. A full pipe already holds a wake.
void wake_the_wait()
{
    if (wake[1] >= 0) {
        [[maybe_unused]] const ssize_t n = write(wake[1], "", 1);
    }
}

void end_by(int sig)
{
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// While it runs all ending signals are blocked, so a raise here takes
// effect when it returns.
void on_ending_signal(int sig)
{
    const int saved_errno = errno;
    terminal_restore();
    if (caught.exchange(sig) != 0)
        end_by(sig);
    wake_the_wait();
    wake_stall_guard();
    errno = saved_errno;
}

// Returning re-runs a faulting instruction, which then meets the default
// action; a fault sent by kill or abort meets it when the raise is unblocked.
void on_fault(int sig)
{
    terminal_restore();
    end_by(sig);
}

void on_stop(int sig);

void on_continue(int)
{
    const int saved_errno = errno;
    terminal_continued();
    wake_the_wait();
    errno = saved_errno;
}

struct sigaction action(void (*handler)(int))
{
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    for (int s : ending)
        sigaddset(&a.sa_mask, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        sigaddset(&a.sa_mask, s);
    a.sa_flags = SA_RESTART;
    return a;
}

// Stops with the default action, and once continued takes the stop request
// again. The handler blocks its own signal, so the raise needs it unblocked.
void on_stop(int sig)
{
    const int saved_errno = errno;
    terminal_suspend();
    std::signal(sig, SIG_DFL);
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, sig);
    pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
    std::raise(sig);
    const struct sigaction again = action(on_stop);
    sigaction(sig, &again, nullptr);
    terminal_continued();
    errno = saved_errno;
}

// Only where the default action holds: an ignored signal stays ignored and
// a handler already there stays.
void install(int sig, const struct sigaction& a)
{
    installed[sig] = sigaction(sig, &a, &previous[sig]) == 0;
    if (installed[sig] && previous[sig].sa_handler != SIG_DFL) {
        sigaction(sig, &previous[sig], nullptr);
        installed[sig] = false;
    }
}

} // namespace

void catch_signals()
{
    if (active)
        return;
    active = true;
    caught = 0;
    // Without a pipe a signal still ends the wait, unless it comes on
    // another thread or just before the wait starts: then within a frame.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        wake[0] = wake[1] = -1;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous_pipe);
    const struct sigaction end = action(on_ending_signal);
    for (int s : ending)
        install(s, end);
    for (int s = SIGRTMIN; s <= SIGRTMAX && s < max_signal; ++s)
        install(s, end);
    struct sigaction fault = action(on_fault);
    fault.sa_flags |= SA_NODEFER;
    for (int s : faults)
        install(s, fault);
    for (int s : stops)
        install(s, action(on_stop));
    install(SIGCONT, action(on_continue));
    start_stall_guard();
}

int caught_signal()
{
    return caught;
}

int signal_wake_fd()
{
    return wake[0];
}

void drain_signal_wakes()
{
    char bytes[64];
    while (read(wake[0], bytes, sizeof bytes) > 0) {
    }
}

void release_signals()
{
    if (!active)
        return;
    active = false;
    stop_stall_guard();
    sigaction(SIGPIPE, &previous_pipe, nullptr);
    for (int s = 1; s < max_signal; ++s)
        if (installed[s]) {
            sigaction(s, &previous[s], nullptr);
            installed[s] = false;
        }
    for (int& fd : wake) {
        const int open = fd;
        fd = -1;
        if (open >= 0)
            close(open);
    }
    if (const int sig = caught.exchange(0))
        end_by(sig);
}

} // namespace platform
