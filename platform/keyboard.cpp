// kbhit, the frame's poll: it looks for a key, and also shows the frame and
// waits for the next one, which paces the run (presentation.h). The same for
// every build: what it asks of the screen backend is in backend.h, of the
// host in host.h.
#include "keyboard.h"
#include "backend.h"
#include "graphics.h"
#include "host.h"
#include "presentation.h"

namespace {

bool key_waiting()
{
    if (platform::window_hit())
        return true;
    platform::terminal_raw_in_foreground();
    return platform::stdin_byte_waiting();
}

// An ending signal has put the terminal back; closing ends the process.
void end_on_signal()
{
    if (platform::caught_signal() != 0)
        closegraph();
}

} // namespace

// A key seen ends the run at once: nothing is drawn and nothing waited for
// after it, and the wait for the next frame ends early for one. The window
// is asked once here and then at each wakeup of that wait; a key that comes
// after the wait is seen by the next poll, before anything is drawn.
bool kbhit()
{
    end_on_signal();
    if (key_waiting())
        return true;
    const bool key = platform::show_screen();
    end_on_signal();
    return key;
}
