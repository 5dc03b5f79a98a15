// The calls every screen backend provides, as backend.h lists them: this
// file is included inside a namespace, platform by backend.h, and in a
// build of two backends each one's own as well (linux/backends.h), so the
// contract is written once. No include guard, and nothing but the calls.

// The window. Called by initgraph once the screen is cleared, before the
// host takes the signals and the terminal: opened, or a failing code after
// set_failure.
int open_window();

// Called by closegraph first, before the host puts the terminal back; safe
// when no window is open.
void close_window();

// Whether the backend paces its frames through wait_until (60 a second);
// false where nobody watches (an invisible driver) or the user asked for
// frames as fast as they come. Called once the window has opened.
bool frames_paced();

// The display's refresh, in frames a second, 0 when unknown: unpaced,
// the window is drawn at most once a refresh. Called once the window has
// opened.
int refresh_rate();

// The window's pixels to draw into: their size now, as the next fill and
// push will see it. Called before every full drawing and after the window
// asked for one (a resize); false while the window gives none, and the
// drawing is then tried again at the next frame.
bool take_surface(int* w, int* h);

// Fills a rectangle of the surface, always inside it, with palette colour
// c (0 to 15). Called only after take_surface has given the surface.
void fill(const rect& r, int c);

// Shows the filled rectangles in the window, all at once.
void push(const rect* r, int n);

// Called by kbhit before every frame and at every wakeup of the wait:
// answers the window's waiting events; true once a key (a lone modifier is
// not one) has been pressed in the window or the window has been asked to
// close. A resize or an uncovering calls ask_full_redraw
// (presentation.h). False while no window is open.
bool window_hit();

// The time, in ticks of ticks_per_second, from any fixed start.
std::uint64_t ticks();
std::uint64_t ticks_per_second();

// Sleeps until the tick given, or until something may have come: an event
// for the window, a byte on standard input (host.h's stdin_byte_waiting),
// an ending signal (caught_signal). True when it ended early and the
// caller should look (window_hit, stdin_byte_waiting, caught_signal) and
// wait again; false once the tick has come. A backend that can only wait
// whole display frames (a browser) returns false at the first one at or
// after the tick.
bool wait_until(std::uint64_t tick);
