// The gravity simulation: 63 point bodies in five parallel arrays of 64
// floats, slot 0 unused. main owns the arrays and hands them to these
// routines as pointers to their first elements; nothing here keeps them.
#pragma once

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559, "bodies are stored as IEEE singles");

namespace gravdemo {

// The program's own linear congruential generator; the C library's rand
// has other constants and would give other masses for the same seed.
void srand(std::uint16_t seed);
int rand();

} // namespace gravdemo

// Fills slots 1 to 63: the line of light bodies, all launched alike, with
// random masses. Takes exactly one draw per body. main then overwrites
// body 1 with the central body.
void init_bodies(float* x, float* y, float* xm, float* ym, float* mass);

// Makes body 1 the central body: at rest in the middle of the window, with
// a mass of ten million. Called by main right after init_bodies, and by
// whatever else must start exactly as the program does.
void set_central_body(float* x, float* y, float* xm, float* ym, float* mass);

// One motion step for bodies 1 to 63: erase, damp, advance, redraw,
// each through putpixos. Called by main first in every frame.
void move_bodies(float* x, float* y, float* xm, float* ym);

// Adds every ordered pair's pull to the velocities. Called by main after
// move_bodies in every frame.
void calc_vectors(float* x, float* y, float* xm, float* ym, float* mass);

// Distance between two points, rounded to a float. Called only by a test
// (tests/rounding_test.cpp), which pins each rounding of a pair's distance
// through it; calc_vectors forms the same steps inline, spread over its
// passes (gravity.cpp).
float dist(float x1, float y1, float x2, float y2);
