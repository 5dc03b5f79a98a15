// The Windows host's control events, its signals: Ctrl+Break ends the run
// as an ending signal does on POSIX, the console's modes put back at once,
// the window closed, and the process then ends as Windows ends it for that
// event. The console closed, a logoff or a shutdown end the process when
// the handler returns: the modes are put back first. Ctrl+C is a key
// (console.cpp) while the run has the console.
#include "../host.h"
#include "win32.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

std::atomic<int> caught;
HANDLE event;
bool active;

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI on_control(DWORD type)
{
    terminal_restore();
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE; // the process ends now
    caught = type == CTRL_C_EVENT ? SIGINT : SIGBREAK;
    SetEvent(event);
    return TRUE;
}

} // namespace

HANDLE control_event()
{
    return event;
}

void catch_signals()
{
    if (!event)
        event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    active = SetConsoleCtrlHandler(on_control, TRUE) != 0;
}

int caught_signal()
{
    return caught;
}

void release_signals()
{
    if (!active)
        return;
    active = false;
    SetConsoleCtrlHandler(on_control, FALSE);
    if (caught.exchange(0) != 0)
        ExitProcess(STATUS_CONTROL_C_EXIT);
}

} // namespace platform
