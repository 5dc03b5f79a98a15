// What the POSIX host's files share among themselves, beyond host.h.
#pragma once

namespace platform {

// terminal.cpp, for the stop and continue handlers of signals.cpp (safe in
// a signal handler): terminal_suspend puts the terminal back before the
// process stops; terminal_continued has terminal_raw_in_foreground take
// single keys again.
void terminal_suspend();
void terminal_continued();

} // namespace platform
