// What the SDL backend asks of Xlib itself, on X11.
//
// The window destroyed by another client (xdotool windowclose, a window
// manager killing it). The next drawing into it fails with BadWindow or
// BadDrawable, which SDL's handler of X errors and Xlib's would print as
// six lines on standard error before ending the process with status 1; the
// run ends instead as it does when the window is closed. Every other error
// goes to the handler that was there before.
#include "../posix/posix.h"
#include "internal.h"
#include "x11.h"

#include <SDL_syswm.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

XErrorHandler before;
Display* x_display;
Window x_window;

int on_x_error(Display* d, XErrorEvent* e)
{
    if (d == x_display && e->resourceid == x_window &&
        (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        window_lost();
        return 0;
    }
    return before ? before(d, e) : 0;
}

} // namespace

void catch_lost_window()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (x_display || !SDL_GetWindowWMInfo(sdl_window(), &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    x_display = info.info.x11.display;
    x_window = info.info.x11.window;
    before = XSetErrorHandler(on_x_error);
    hold_floods(x_display, x_window);
}

// The window's destruction, sent before this, fails too if another client
// destroyed it first: its answer is waited for here, not at SDL's closing.
void release_lost_window()
{
    if (!x_display)
        return;
    XSync(x_display, False);
    XSetErrorHandler(before);
    release_floods();
    x_display = nullptr;
    before = nullptr;
}

// An X server that refuses a client (no authorization, or the wrong one)
// gives its reason in its answer, which Xlib's connection library writes on
// standard error; one that is not there gives none. So the connection is
// tried once more, with the start's standard error captured.
bool x_server_refused(char* reason, std::size_t size)
{
    reason[0] = '\0';
    const long mark = start_output_mark();
    if (!std::getenv("DISPLAY") || mark < 0)
        return false;
    if (Display* d = XOpenDisplay(nullptr)) {
        XCloseDisplay(d);
        return false;
    }
    start_output_since(mark, reason, size);
    return reason[0] != '\0';
}

} // namespace platform::sdl
