// What the Windows host offers a screen backend that runs on it (gdi/),
// beside host.h: the handles its wait sleeps on.
#pragma once

#include <windows.h>

namespace platform {

// The input of the console the program was started from, signalled when an
// event waits there; null without one, or before terminal_raw.
HANDLE console_input();

// Set when an ending control event (Ctrl+Break) has come, for caught_signal.
HANDLE control_event();

} // namespace platform
