// The Windows host's console: the keys of the console the program was
// started from, tested by the C runtime's own _kbhit, which leaves them
// unread for whatever reads the console next. For the run the console's
// input is taken with Ctrl+C as a key; its mode is put back as it was on
// every way out. Started on a console of its own (a double-click, which
// opens one), the program lets it go: its keys are the window's.
#include "../host.h"
#include "win32.h"

#include <conio.h>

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

// Events that _kbhit has not counted as keys (releases, modifiers, the
// mouse, focus) would wake the wait again and again: the first `seen` of
// them, those _kbhit looked at, are taken, up to the first key press that
// carries a character.
void drop_non_keys(DWORD seen)
{
    INPUT_RECORD events[64];
    DWORD n = 0;
    if (seen > 64)
        seen = 64;
    if (seen == 0 || !PeekConsoleInputW(input, events, seen, &n))
        return;
    DWORD lead = 0;
    while (lead < n && !(events[lead].EventType == KEY_EVENT &&
                         events[lead].Event.KeyEvent.bKeyDown &&
                         events[lead].Event.KeyEvent.uChar.UnicodeChar != 0))
        ++lead;
    if (lead > 0)
        ReadConsoleInputW(input, events, lead, &n);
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

bool stdin_byte_waiting()
{
    if (!input)
        return false;
    DWORD seen = 0;
    GetNumberOfConsoleInputEvents(input, &seen);
    if (_kbhit())
        return true;
    drop_non_keys(seen);
    return false;
}

// The console has no end-of-file key that would end the shell.
void terminal_drop_end_of_file() {}

} // namespace platform
