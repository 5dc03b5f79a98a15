// The kernel's calls other than the pixels' (screen.cpp): opening and closing
// the screen through the screen backend, the presentation and the host, and
// the result code and text of the last opening.
#include "graphics.h"
#include "backend.h"
#include "host.h"
#include "presentation.h"
#include "screen.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

int result;
char failure[512];

// The length of the UTF-8 character at p, 0 when the bytes there are not
// one or are a C1 control (U+0080 to U+009F), which terminals act on too.
int printable_utf8(const unsigned char* p)
{
    const int n = p[0] >= 0xF0 && p[0] <= 0xF4 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC2 ? 2 : 0;
    for (int i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    if (n == 2 && p[0] == 0xC2 && p[1] < 0xA0)
        return 0;
    return p[0] < 0xF5 ? n : 0;
}

// Appends text to failure, every control character and every byte that is
// not part of a UTF-8 character written as \xHH (an escape as \x1b), and
// a backslash as \\, so that nothing it echoes acts on a terminal or
// breaks the line, and nothing reads as an escape that is not one.
void append_shown(const char* text)
{
    std::size_t at = std::strlen(failure);
    const std::size_t room = sizeof failure - 5; // an escape and the final null fit
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p && at < room;) {
        const int n = *p >= 0x80 ? printable_utf8(p) : (*p >= 0x20 && *p != 0x7F) ? 1 : 0;
        if (n == 1 && *p == '\\') {
            failure[at++] = '\\';
            failure[at++] = '\\';
        } else if (n > 0 && at + static_cast<std::size_t>(n) <= room) {
            std::memcpy(failure + at, p, static_cast<std::size_t>(n));
            at += static_cast<std::size_t>(n);
        } else if (n > 0) {
            break;
        } else {
            std::snprintf(failure + at, 5, "\\x%02x", *p);
            at += 4;
        }
        p += n > 0 ? n : 1;
    }
    failure[at] = '\0';
}

} // namespace

// The program prints a backend's reason as one line, on a terminal, and it
// may echo the environment (DISPLAY and the like): it is shown safely, and
// never empty.
void set_failure(const char* what, const char* reason)
{
    failure[0] = '\0';
    append_shown(what);
    append_shown(": ");
    append_shown(reason && reason[0] ? reason : "no reason given");
}

} // namespace platform

using namespace platform;

void initgraph(std::int16_t* driver, std::int16_t* mode, const char*)
{
    if (*driver != 9 || *mode != 2) {
        set_failure("Invalid graphics driver or mode",
                    "only driver 9, mode 2 (640 x 480, 16 colours) is provided");
        result = bad_mode;
        return;
    }
    clear_screen();
    result = open_window();
    if (result != opened)
        return;
    start_presentation();
    catch_signals();
    terminal_raw();
}

int graphresult()
{
    return result;
}

const char* grapherrormsg(int code)
{
    if (code == opened)
        return "No error";
    return failure[0] ? failure : "Unknown graphics error";
}

void closegraph()
{
    stop_presentation();
    close_window();
    terminal_drop_end_of_file();
    terminal_restore();
    release_signals();
}
