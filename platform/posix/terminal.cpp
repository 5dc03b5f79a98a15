// The POSIX host's terminal: standard input as a keyboard. A terminal in
// the foreground is switched to single-key input for the run, so a key is
// seen at once, and is put back as it was, with the unread key still in its
// queue for the shell. Started in the background, the program leaves the
// terminal and its keys to the shell until it is brought to the foreground;
// stopped, it gives the terminal back, and takes it again once it is the
// foreground job again.
#include "../host.h"
#include "posix.h"
#include "internal.h"

#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// Signal handlers put the terminal back too, so what they read is atomic.
termios saved;
std::atomic<bool> changed; // single-key mode is set and saved holds settings to put back
std::atomic<bool> tty;     // standard input is a terminal the run uses
std::atomic<bool> recheck; // continued after a stop: the shell may have set its own mode
std::atomic<bool> hung_up; // the terminal has hung up: nothing more comes from it
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");
bool at_exit;

// A background process that set the terminal would be stopped by SIGTTOU,
// and the keys typed meanwhile are the shell's.
bool foreground()
{
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Called only in the foreground. After a stop that could not be caught the
// saved settings still hold and only single-key mode is set again; after
// one that put the terminal back, the settings are taken afresh, as the
// user may have changed them meanwhile.
void take_keys()
{
    if (!changed && tcgetattr(STDIN_FILENO, &saved) != 0)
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
    wake_stall_guard();
}

void put_back()
{
    if (!changed.exchange(false))
        return;
    // Sent to the background meanwhile, the shell has its own settings back.
    if (!foreground())
        return;
    // TCSANOW, not TCSAFLUSH: the key that ended the run stays queued.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

// Pushing bytes back into the terminal's input is refused on some systems;
// the kernel checks that before it reads the byte to push, so a null one
// asks without pushing anything. Called directly, not through the C
// library, so no interceptor reads the null pointer.
bool can_push_back()
{
    return syscall(SYS_ioctl, STDIN_FILENO, TIOCSTI, nullptr) == -1 && errno == EFAULT;
}

} // namespace

void terminal_raw()
{
    hung_up = false;
    tty = isatty(STDIN_FILENO);
    if (tty && foreground())
        take_keys();
}

void terminal_restore()
{
    tty = false;
    put_back();
}

void terminal_suspend()
{
    put_back();
}

void terminal_continued()
{
    recheck = true;
}

// The end-of-file character left queued would be read by the shell as the
// end of its input, and the shell, often the terminal window with it, would
// end. The only way to see which byte waits is to read it, so the waiting
// bytes are read and all but a leading end-of-file character pushed back, in
// order; where they could not be pushed back, nothing is read.
// Once the guard has begun ending the run, it does this and ends the
// process; the program waits for that.
void terminal_drop_end_of_file()
{
    if (!claim_ending()) {
        for (;;)
            pause();
    }
    drop_end_of_file();
}

void drop_end_of_file()
{
    if (!tty || !changed || !foreground() || saved.c_cc[VEOF] == _POSIX_VDISABLE)
        return;
    int n = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &n) != 0 || n <= 0 || !can_push_back())
        return;
    char bytes[256];
    const ssize_t got = read(STDIN_FILENO, bytes, n < 256 ? n : 256);
    if (got <= 0)
        return;
    for (ssize_t i = bytes[0] == static_cast<char>(saved.c_cc[VEOF]) ? 1 : 0; i < got; ++i)
        ioctl(STDIN_FILENO, TIOCSTI, &bytes[i]);
}

// A run started in the background takes the terminal once it is brought to
// the foreground, and a run continued after a stop takes it again; after
// terminal_restore the terminal is the shell's for good.
// Asked before every frame: while single keys are set and no continue has
// come since, the program is known to be the foreground job, and nothing is
// asked of the kernel.
void terminal_raw_in_foreground()
{
    if (!tty || (changed && !recheck) || !foreground())
        return;
    const bool again = recheck.exchange(false);
    if (!changed || again)
        take_keys();
}

int terminal_key_fd()
{
    return tty && changed && !recheck && !hung_up ? STDIN_FILENO : -1;
}

void terminal_hung_up()
{
    hung_up = true;
}

// FIONREAD counts what a read would return without taking it, for terminals
// in single-key mode, pipes and files alike; end of input counts nothing.
bool stdin_byte_waiting()
{
    if (tty && (!changed || recheck) && !foreground())
        return false;
    int n = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &n) == 0 && n > 0;
}

} // namespace platform
