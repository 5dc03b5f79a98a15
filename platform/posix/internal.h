// What the POSIX host's files share among themselves, beyond host.h.
#pragma once

namespace platform {

// terminal.cpp, for the stop and continue handlers of signals.cpp (safe in
// a signal handler): terminal_suspend puts the terminal back before the
// process stops; terminal_continued has terminal_raw_in_foreground take
// single keys again.
void terminal_suspend();
void terminal_continued();

// terminal.cpp, for the guard: drop_end_of_file is what
// terminal_drop_end_of_file does once the ending is claimed.
void drop_end_of_file();

// guard.cpp, for signals.cpp and terminal.cpp: start_stall_guard, when
// the signals are caught, and stop_stall_guard, when they are released,
// start and end the stall guard's thread; wake_stall_guard (safe in a
// signal handler) has it look at once at what it watches, after a signal
// or a change of the terminal; claim_ending is true for the first of the
// program and the guard to begin ending the run, which then alone puts
// the terminal back.
void start_stall_guard();
void stop_stall_guard();
void wake_stall_guard();
bool claim_ending();

} // namespace platform
