// Frames from a seed, for the native digests and the browser tests' page.
#include "frames.h"

#include "../../support/state.h"
#include "../../support/state_digest.h"

void run_frames(std::uint16_t seed, int frames, std::uint64_t* digests)
{
    Bodies b = starting(seed);
    for (int f = 0; f < frames; ++f) {
        b.frame();
        if (digests)
            digests[f] = state_digest(b.x, b.y, b.xm, b.ym, b.mass);
    }
}
