// kbhit, the same for every backend: what it asks of one is in backend.h.
#include "keyboard.h"
#include "backend.h"
#include "graphics.h"

namespace {

bool key_waiting()
{
    if (platform::window_hit())
        return true;
    platform::terminal_raw_in_foreground();
    return platform::stdin_byte_waiting();
}

} // namespace

// A key seen ends the run at once: nothing is drawn and nothing waited for
// after it, and the wait for the display's refresh ends early for one.
bool kbhit()
{
    // An ending signal has put the terminal back; closing ends the process.
    if (platform::caught_signal() != 0)
        closegraph();
    if (key_waiting())
        return true;
    platform::show_screen();
    return key_waiting();
}
