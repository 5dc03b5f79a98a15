// Standard input as a keyboard. A terminal in the foreground is switched to
// single-key input for the run, so a key is seen at once, and is put back
// as it was, with the unread key still in its queue for the shell.
#include "internal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

termios saved;
std::atomic<bool> changed; // saved holds settings to put back
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");
bool at_exit;

} // namespace

void terminal_raw()
{
    // A background process that set the terminal would be stopped by SIGTTOU.
    if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp())
        return;
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return;
    termios t = saved;
    // Signal keys and flow control off: Ctrl+C, Ctrl+S and the like are keys too.
    t.c_lflag &= ~(ICANON | ECHO | ISIG);
    t.c_iflag &= ~IXON;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // Xlib ends the process through exit when the display goes away.
    if (!at_exit)
        at_exit = std::atexit(terminal_restore) == 0;
    changed = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
}

void terminal_restore()
{
    if (!changed.exchange(false))
        return;
    // TCSANOW, not TCSAFLUSH: the key that ended the run stays queued.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// FIONREAD counts what a read would return without taking it, for terminals
// in single-key mode, pipes and files alike; end of input counts nothing.
bool stdin_waiting()
{
    int n = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &n) == 0 && n > 0;
}

} // namespace platform
