// What the SDL backend asks of Xlib itself, on X11.
//
// The window destroyed by another client (xdotool windowclose, a window
// manager killing it). The next drawing into it fails with BadWindow or
// BadDrawable, which SDL's handler of X errors and Xlib's would print as
// six lines on standard error before ending the process with status 1; the
// run ends instead as it does when the window is closed. Every other error
// goes to the handler that was there before.
//
// A flood of events from the display: SDL answers some kinds with a round
// trip to the X server each, and reads the display until nothing is left,
// so a flood faster than those round trips held its reading, with no frame
// drawn and a key waiting (2,000 moves a second on a loaded machine: over a
// second). The kinds it answers so that nothing in the program needs are
// not asked for; of the window's geometry, only the latest goes on to SDL,
// one a frame.
#include "../posix/posix.h"
#include "internal.h"

#include <SDL_syswm.h>
#include <X11/Xlibint.h>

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

// Every focus change, and the state of the keys that follows each one into
// the window, SDL answers with a round trip (about 0.6 ms). Keys reach the
// window without them.
void ignore_focus_changes()
{
    XWindowAttributes a;
    if (XGetWindowAttributes(x_display, x_window, &a))
        XSelectInput(x_display, x_window,
                     a.your_event_mask & ~(FocusChangeMask | KeymapStateMask));
}

// Called by Xlib as each ConfigureNotify comes off the connection, before
// it is queued: false keeps it out of the queue. The window's first of a
// reading goes on; later ones wait, the latest standing for them all.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent convert_configure;
bool configure_passed, configure_held;
XEvent held;

Bool on_configure(Display* d, XEvent* e, xEvent* wire)
{
    if (!convert_configure(d, e, wire))
        return False;
    if (d != x_display || e->xconfigure.window != x_window)
        return True;
    if (!configure_passed) {
        configure_passed = true;
        return True;
    }
    held = *e;
    configure_held = true;
    return False;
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
    ignore_focus_changes();
    convert_configure = XESetWireToEvent(x_display, ConfigureNotify, on_configure);
}

void pass_held_configure()
{
    configure_passed = false;
    if (!x_display || !configure_held)
        return;
    configure_held = false;
    configure_passed = true;
    XPutBackEvent(x_display, &held);
}

// The window's destruction, sent before this, fails too if another client
// destroyed it first: its answer is waited for here, not at SDL's closing.
void release_lost_window()
{
    if (!x_display)
        return;
    XSync(x_display, False);
    XSetErrorHandler(before);
    XESetWireToEvent(x_display, ConfigureNotify, convert_configure);
    configure_held = false;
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
