// What the Windows host offers a screen backend that runs on it (gdi/),
// beside host.h: the handles its wait sleeps on, and which keys are keys.
#pragma once

#include <windows.h>

namespace platform {

// The input of the console the program was started from, signalled when an
// event waits there; null without one, or before terminal_raw.
HANDLE console_input();

// Set when an ending control event (Ctrl+Break) has come, for caught_signal.
HANDLE control_event();

// A modifier or a lock, pressed alone: no key of its own, in the window or
// the console.
inline bool modifier(WORD key)
{
    switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

} // namespace platform
