// Every pixel a run has lit at the end of some frame, in the colour that
// lit it last: gravdemo-paths shows it, gravdemo-icon shrinks it.
#pragma once

#include <cstdint>

using Trail = std::uint8_t[480][640];

// Adds the pixels lit on the screen now, read through getpixel.
void keep_lit(Trail trail);

// Runs the first frames from the seed as gravdemo runs them, keeping the
// pixels lit after every frame.
void trail_of_run(long frames, std::uint16_t seed, Trail trail);
