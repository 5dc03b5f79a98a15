// The program's screen: opened once by main, drawn on through putpixos by
// the motion step, closed by main with the kernel's closegraph.
#pragma once

#include <cstdint>

// Opens the 640 x 480, 16-colour screen. Returns only when it is open;
// otherwise prints the kernel's reason on standard output (on standard
// error when standard output cannot take it) and ends the process with
// status 1.
void turn_graphics_on();

// Plots one pixel when (x, y) lies in the 640 x 480 window; does nothing
// otherwise. The colour goes to the kernel unchanged.
void putpixos(std::int16_t x, std::int16_t y, std::int16_t col);
