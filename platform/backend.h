// The platform layer behind graphics.h and keyboard.h, and what a backend
// provides to it. Outside platform/ nothing includes this.
//
// Shared by every backend, in platform/:
//   graphics.cpp  initgraph, graphresult, grapherrormsg, closegraph: the
//                 kernel's result codes and error text (set_failure below)
//   screen.h/.cpp the screen of colour numbers and its change list, and the
//                 kernel's putpixel and getpixel
//   palette.h     the 16 colours a backend shows for the numbers 0 to 15
//   keyboard.cpp  kbhit: end by a caught signal, a key in the window or a
//                 byte on standard input, else show the screen and wait
//
// One backend per folder; exactly one is built into the program:
//   sdl/          SDL2 window, POSIX terminal and signals (sdl/internal.h
//                 maps its files)
//   browser/      the web page's canvas (canvas.cpp, with its page side in
//                 canvas.js); no terminal and no signals (terminal.cpp)
#pragma once

namespace platform {

// Called by the backend when opening fails, before it returns its negative
// code: what failed and why, shown by grapherrormsg.
void set_failure(const char* what, const char* reason);

// What every backend provides.

// The window that shows the screen. open_window returns 0, or a negative
// graphresult code after set_failure; close_window is safe when none is open.
int open_window();
void close_window();

// Brings the window up to date with the screen, answering what the window
// asked for at the last window_hit (a redraw after an expose or a resize),
// and waits for the next frame: 60 a second. The wait ends early once a key
// has come, in the window or on standard input, and then returns true.
// Nothing, and false, while no window is open.
bool show_screen();

// Answers the window's waiting events; true once a key (a lone modifier is
// not one) has been pressed in the window or the window has been asked to
// close; false while no window is open.
bool window_hit();

// Standard input as a keyboard. terminal_raw switches a terminal in the
// foreground to single keys and terminal_restore puts it back; restore is
// safe in a signal handler. terminal_raw_in_foreground switches a terminal
// the program has been brought to the foreground of since, or continued in
// after a stop. stdin_byte_waiting tells whether a byte waits, without
// taking it. terminal_drop_end_of_file, called by closegraph before the
// terminal is put back, takes the terminal's end-of-file character when it
// is the byte waiting first: left queued, the shell would read it as the
// end of its input and exit.
// A backend without a terminal makes these do nothing and answer false.
void terminal_raw();
void terminal_restore();
void terminal_raw_in_foreground();
bool stdin_byte_waiting();
void terminal_drop_end_of_file();

// Every signal that would end or stop the process, while the screen is
// open. catch_signals installs the handlers: an ending signal puts the
// terminal back at once and caught_signal then tells the keyboard poll which
// one came (0 for none); a stop request puts the terminal back and stops.
// release_signals puts back the previous actions and, if an ending signal
// came, ends the process by it.
// A backend without signals makes these do nothing and answer 0.
void catch_signals();
int caught_signal();
void release_signals();

} // namespace platform
