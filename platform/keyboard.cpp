#include "keyboard.h"
#include "internal.h"

bool kbhit()
{
    const bool window_hit = platform::poll_window();
    return window_hit || platform::stdin_waiting();
}
