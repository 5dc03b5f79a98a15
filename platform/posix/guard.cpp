// The POSIX host's guard: a thread that ends the run when the program
// cannot. A key in the terminal and an ending signal end the run at the
// next keyboard poll; but a display that has stopped answering (an X
// server stopped, a frozen remote display) holds the program inside the
// display's library, waiting for an answer that does not come, and no poll
// comes either. The guard sleeps in the kernel on the terminal while it
// takes single keys and on a pipe the signal handlers write to; woken by
// either, it gives the program a little under a frame to end on its own,
// and if it has not, ends the process as the program would have: the
// terminal put back, the key left for the shell, status 0 for a key and
// the signal's own end for a signal. Whoever starts putting the terminal
// back first (claim_ending) ends the run; the other leaves it alone.
// It runs only while the window is on a display server (posix.h's
// guard_against_stalls); on no server nothing can hold the program so.
// The guard looks again at what it watches every quarter of a second, as
// the terminal may be taken or given back meanwhile: a tiny fraction of a
// wakeup a frame.
#include "../host.h"
#include "internal.h"
#include "posix.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>

namespace platform {
namespace {

constexpr long grace_ms = 10;
constexpr int look_again_ms = 250;
// The guard makes a few system calls and nothing more; a thread's usual
// stack (8 MiB) would count against a memory limit the window's pixels
// need.
constexpr std::size_t stack_size = 64 * 1024;

pthread_t thread;
bool wanted; // the window is on a display server that may stall
bool running;
int wake[2] = {-1, -1};
std::atomic<bool> stopping;
std::atomic<bool> ending;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

std::int64_t now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The program's grace: ends early when the program, ending on its own,
// stops the guard, so that its closing does not wait out the grace. Other
// wakes (signals) meanwhile are drained; they do not lengthen it, as the
// wrapper's ppoll leaves its timeout as it was.
void grant_grace()
{
    pollfd p{wake[0], POLLIN, 0};
    const std::int64_t end = now_ns() + grace_ms * 1'000'000;
    for (std::int64_t left; !stopping && (left = end - now_ns()) > 0;) {
        const timespec t{0, static_cast<long>(left)};
        if (ppoll(&p, 1, &t, nullptr) <= 0)
            continue;
        char bytes[64];
        while (read(wake[0], bytes, sizeof bytes) > 0) {
        }
    }
}

// Ends the process, unless the program has begun ending it: then returns.
void end_run()
{
    if (ending.exchange(true))
        return;
    if (const int sig = caught_signal()) {
        terminal_restore();
        std::signal(sig, SIG_DFL);
        kill(getpid(), sig);
        for (;;)
            pause();
    }
    drop_end_of_file();
    terminal_restore();
    _exit(0);
}

// What the guard wakes for: a signal, or a byte in a terminal that takes
// single keys, which the program ends at.
bool run_asked_to_end()
{
    return caught_signal() != 0 || (terminal_key_fd() >= 0 && stdin_byte_waiting());
}

void* watch(void*)
{
    while (!stopping) {
        pollfd fds[2] = {{wake[0], POLLIN, 0}, {terminal_key_fd(), POLLIN, 0}};
        const nfds_t n = fds[1].fd >= 0 ? 2 : 1;
        if (poll(fds, n, look_again_ms) <= 0)
            continue;
        char bytes[64];
        while (read(wake[0], bytes, sizeof bytes) > 0) {
        }
        if (n == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)))
            terminal_hung_up();
        if (stopping || !run_asked_to_end())
            continue;
        grant_grace();
        if (!stopping)
            end_run();
        return nullptr;
    }
    return nullptr;
}

} // namespace

void guard_against_stalls()
{
    wanted = true;
}

// Each opening of the screen has its own ending to claim, guarded or not.
void start_stall_guard()
{
    ending = false;
    if (running || !wanted || pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    stopping = false;
    // The handlers run on the program's threads, never on the guard.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_attr_t a;
    pthread_attr_init(&a);
    pthread_attr_setstacksize(&a, stack_size);
    running = pthread_create(&thread, &a, watch, nullptr) == 0;
    pthread_attr_destroy(&a);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!running) {
        close(wake[0]);
        close(wake[1]);
        wake[0] = wake[1] = -1;
    }
}

void wake_stall_guard()
{
    if (wake[1] >= 0) {
        [[maybe_unused]] const ssize_t n = write(wake[1], "", 1);
    }
}

bool claim_ending()
{
    return !ending.exchange(true);
}

void stop_stall_guard()
{
    wanted = false;
    if (!running)
        return;
    stopping = true;
    wake_stall_guard();
    pthread_join(thread, nullptr);
    running = false;
    close(wake[0]);
    close(wake[1]);
    wake[0] = wake[1] = -1;
}

} // namespace platform
