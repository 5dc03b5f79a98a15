// Standard input as a keyboard. A terminal in the foreground is switched to
// single-key input for the run, so a key is seen at once, and is put back
// as it was, with the unread key still in its queue for the shell. Started
// in the background, the program leaves the terminal and its keys to the
// shell until it is brought to the foreground.
#include "../backend.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

// A signal handler puts the terminal back too, so what it reads is atomic.
termios saved;
std::atomic<bool> changed; // saved holds settings to put back
std::atomic<bool> tty;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");
bool at_exit;

// A background process that set the terminal would be stopped by SIGTTOU,
// and the keys typed meanwhile are the shell's.
bool foreground()
{
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

} // namespace

void terminal_raw()
{
    tty = isatty(STDIN_FILENO);
    if (!tty || !foreground())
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
    tty = false;
    if (!changed.exchange(false))
        return;
    // Sent to the background meanwhile, the shell has its own settings back.
    if (!foreground())
        return;
    // TCSANOW, not TCSAFLUSH: the key that ended the run stays queued.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// A run started in the background takes the terminal once it is brought to
// the foreground; after terminal_restore the terminal is the shell's for good.
void terminal_raw_in_foreground()
{
    if (tty && !changed)
        terminal_raw();
}

// FIONREAD counts what a read would return without taking it, for terminals
// in single-key mode, pipes and files alike; end of input counts nothing.
bool stdin_byte_waiting()
{
    if (tty && !foreground())
        return false;
    int n = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &n) == 0 && n > 0;
}

} // namespace platform
