// What the DOS host offers the rest of the DOS build (the VGA backend, the
// test programs): the calls into DOS that more than one file makes.
#pragma once

#include <cstdint>

namespace dos {

// Writes n bytes to a DOS handle (1 standard output, 2 standard error).
bool write(int handle, const char* s, int n);

// The command line's text after the program's name, without the spaces
// before it: the program segment prefix's copy, as DOS left it.
const char* command_tail();

// Ends the program with a status, as int 21h function 4Ch does.
[[noreturn]] void end(int status);

} // namespace dos
