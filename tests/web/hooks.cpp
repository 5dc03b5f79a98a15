// The tests' page only: lets the browser tests run frames from a fixed
// seed in a second instance of the program, beside the page's own run.
#include "frames.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void gravdemo_frames(int seed, int frames, std::uint64_t* digests)
{
    run_frames(static_cast<std::uint16_t>(seed), frames, digests);
}
