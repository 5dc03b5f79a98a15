// The kernel's calls other than the pixels' (screen.cpp): opening and closing
// the screen through the screen backend, the presentation and the host, and
// the result code and text of the last opening.
#include "graphics.h"
#include "backend.h"
#include "host.h"
#include "presentation.h"
#include "screen.h"

#include <cstdio>

namespace platform {
namespace {

int result;
char failure[512];

} // namespace

// A backend's reasons are kept on one line: the program prints them as one.
void set_failure(const char* what, const char* reason)
{
    std::snprintf(failure, sizeof failure, "%s: %s", what, reason);
    for (char* c = failure; *c; ++c)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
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
