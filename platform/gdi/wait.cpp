// The time and the wait: the performance counter, and a sleep until the
// frame is due that the window's messages, the console's input or an
// ending control event cut short.
#include "../backend.h"
#include "../win32/win32.h"
#include "internal.h"

#include <initializer_list>

namespace platform {

std::uint64_t ticks()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<std::uint64_t>(t.QuadPart);
}

std::uint64_t ticks_per_second()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<std::uint64_t>(f.QuadPart);
}

bool wait_until(std::uint64_t tick)
{
    const std::uint64_t second = ticks_per_second();
    HANDLE handles[2];
    DWORD n = 0;
    for (HANDLE h : {console_input(), control_event()})
        if (h)
            handles[n++] = h;
    for (;;) {
        const std::uint64_t now = ticks();
        if (now >= tick)
            return false;
        // Rounded up, so the wait never ends before the tick.
        const DWORD ms = static_cast<DWORD>(((tick - now) * 1000 + second - 1) / second);
        const DWORD r = MsgWaitForMultipleObjectsEx(n, handles, ms, QS_ALLINPUT,
                                                    MWMO_INPUTAVAILABLE);
        if (r != WAIT_TIMEOUT)
            return true;
    }
}

} // namespace platform
