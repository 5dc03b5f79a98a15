#include "keyboard.h"
#include "graphics.h"
#include "backend.h"

bool kbhit()
{
    // An ending signal has put the terminal back; closing ends the process.
    if (platform::caught_signal() != 0)
        closegraph();
    const bool window_hit = platform::poll_window();
    return window_hit || platform::stdin_waiting();
}
