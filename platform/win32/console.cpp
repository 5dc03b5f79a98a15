// The Windows host's console: the keys of the console the program was
// started from, found among its input events and left unread for whatever
// reads the console next. For the run the console's input is taken with
// Ctrl+C as a key; its mode is put back as it was on every way out. Started
// on a console of its own (a double-click, which opens one), the program
// lets it go: its keys are the window's.
#include "../host.h"
#include "win32.h"

#include <atomic>

namespace platform {
namespace {

HANDLE input;
DWORD saved;
std::atomic<bool> changed; // the mode is set and saved holds the one to put back

// The console is the program's alone when no shell or other program shares it.
bool console_of_its_own()
{
    DWORD ids[2];
    return GetConsoleProcessList(ids, 2) == 1;
}

// A key pressed, as in the window: not a release, a lone modifier, the
// mouse or focus.
bool pressed(const INPUT_RECORD& e)
{
    return e.EventType == KEY_EVENT && e.Event.KeyEvent.bKeyDown &&
           !modifier(e.Event.KeyEvent.wVirtualKeyCode);
}

} // namespace

HANDLE console_input()
{
    return input;
}

void terminal_raw()
{
    if (GetConsoleWindow() && console_of_its_own()) {
        FreeConsole();
        return;
    }
    const HANDLE h = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD mode;
    if (!GetConsoleMode(h, &mode)) {
        CloseHandle(h);
        return;
    }
    input = h;
    saved = mode;
    changed = SetConsoleMode(h, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT)) != 0;
}

// Called by the control handler's thread too.
void terminal_restore()
{
    if (changed.exchange(false))
        SetConsoleMode(input, saved);
}

void terminal_raw_in_foreground() {}

// The C runtime's _kbhit is not asked: Wine's counts no key without a
// character (the arrows) and passes over the newest event, so a key held
// down went unseen until its release or its repeat.
// Events before the first key would wake the wait again and again: when
// none is a key they are taken.
bool stdin_byte_waiting()
{
    if (!input)
        return false;
    INPUT_RECORD events[64];
    DWORD n = 0;
    if (!PeekConsoleInputW(input, events, 64, &n) || n == 0)
        return false;
    for (DWORD i = 0; i < n; ++i)
        if (pressed(events[i]))
            return true;
    ReadConsoleInputW(input, events, n, &n);
    return false;
}

// The console has no end-of-file key that would end the shell.
void terminal_drop_end_of_file() {}

} // namespace platform
