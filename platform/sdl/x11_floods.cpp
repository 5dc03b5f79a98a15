// What keeps a flood of events from the X server from holding the run.
//
// SDL answers some kinds of event with a round trip to the X server each,
// and reads the display until nothing is left, so a flood of them faster
// than those round trips held its reading: no frame drawn and a key
// waiting for seconds (10,000 moves a second on an idle machine, 2,000 on
// a loaded one). The kinds nothing in the program needs are not asked for.
// Of the rest, each tells SDL to look at something again, the window's
// geometry or one of its properties, so one telling of each a reading is
// enough: the first goes on to SDL, later ones wait, the latest standing
// for them all, and go on at the next reading, one a frame.
#include "internal.h"
#include "x11.h"

#include <X11/Xlibint.h>

namespace platform::sdl {
namespace {

Display* x_display;
Window x_window;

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

// One kind of telling: a ConfigureNotify, or a PropertyNotify of one
// property. SDL looks at a handful of the window's properties; a flood of
// more kinds than there are slots goes on unheld.
struct Slot {
    int type;
    Atom atom;
    bool passed, held;
    XEvent latest;
};
constexpr int slots = 8;
Slot slot[slots];
int used;

Slot* slot_of(const XEvent& e)
{
    const Atom atom = e.type == PropertyNotify ? e.xproperty.atom : None;
    for (int i = 0; i < used; ++i)
        if (slot[i].type == e.type && slot[i].atom == atom)
            return &slot[i];
    if (used == slots)
        return nullptr;
    slot[used] = {e.type, atom, false, false, {}};
    return &slot[used++];
}

// Whether the window's event e goes into Xlib's queue now.
bool goes_on(const XEvent& e)
{
    Slot* s = slot_of(e);
    if (!s)
        return true;
    if (!s->passed) {
        s->passed = true;
        return true;
    }
    s->latest = e;
    s->held = true;
    return false;
}

// The kinds held, and what Xlib made of each before: Xlib calls on_wire as
// each comes off the window's connection, before queueing it, and false
// keeps it out of the queue.
constexpr int held_kinds[] = {ConfigureNotify, PropertyNotify};
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent convert[LASTEvent];

Bool on_wire(Display* d, XEvent* e, xEvent* wire)
{
    if (!convert[wire->u.u.type & 0x7f](d, e, wire))
        return False;
    const Window about = e->type == ConfigureNotify ? e->xconfigure.window : e->xproperty.window;
    return about != x_window || goes_on(*e);
}

} // namespace

void hold_floods(Display* d, Window w)
{
    x_display = d;
    x_window = w;
    used = 0;
    ignore_focus_changes();
    for (int k : held_kinds)
        convert[k] = XESetWireToEvent(d, k, on_wire);
}

void pass_held_events()
{
    for (int i = 0; i < used; ++i) {
        Slot& s = slot[i];
        s.passed = s.held;
        if (s.held)
            XPutBackEvent(x_display, &s.latest);
        s.held = false;
    }
}

void release_floods()
{
    if (!x_display)
        return;
    for (int k : held_kinds)
        XESetWireToEvent(x_display, k, convert[k]);
    x_display = nullptr;
    used = 0;
}

} // namespace platform::sdl
