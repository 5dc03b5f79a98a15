// The trail of a run: every pixel lit at the end of a frame.
#include "trail.h"

#include "../platform/graphics.h"
#include "../support/state.h"

void keep_lit(Trail trail)
{
    for (std::int16_t y = 0; y < 480; ++y)
        for (std::int16_t x = 0; x < 640; ++x)
            if (const int c = getpixel(x, y))
                trail[y][x] = static_cast<std::uint8_t>(c);
}

void trail_of_run(long frames, std::uint16_t seed, Trail trail)
{
    Bodies b = starting(seed);
    for (long f = 0; f < frames; ++f) {
        b.frame();
        keep_lit(trail);
    }
}
