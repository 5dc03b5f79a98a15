// kbhit, the same for every backend: what it asks of one is in backend.h.
#include "keyboard.h"
#include "backend.h"
#include "graphics.h"

bool kbhit()
{
    // An ending signal has put the terminal back; closing ends the process.
    if (platform::caught_signal() != 0)
        closegraph();
    platform::show_screen();
    if (platform::window_hit())
        return true;
    platform::terminal_raw_in_foreground();
    return platform::stdin_byte_waiting();
}
