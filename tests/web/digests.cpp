// The native side of the browser tests, for a run of FRAMES frames from
// SEED: the state digest after every frame, one hexadecimal line each; with
// --time only the mean time of a frame in microseconds; with --screen the
// lit pixels of the screen at the end, one "x y colour" line each.
//
// usage: web_digests [--time | --screen] SEED FRAMES
#include "frames.h"

#include "../../platform/graphics.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    const char* mode = argc == 4 ? argv[1] : "";
    if ((argc != 3 && argc != 4) || (argc == 4 && std::strcmp(mode, "--time") != 0 &&
                                     std::strcmp(mode, "--screen") != 0)) {
        std::fprintf(stderr, "usage: %s [--time | --screen] SEED FRAMES\n", argv[0]);
        return 2;
    }
    const auto seed = static_cast<std::uint16_t>(std::atoi(argv[argc - 2]));
    const int frames = std::atoi(argv[argc - 1]);
    if (std::strcmp(mode, "--time") == 0) {
        const auto t0 = std::chrono::steady_clock::now();
        run_frames(seed, frames, nullptr);
        const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - t0;
        std::printf("%.2f\n", t.count() / frames);
        return 0;
    }
    std::vector<std::uint64_t> digests(static_cast<std::size_t>(frames));
    run_frames(seed, frames, digests.data());
    if (std::strcmp(mode, "--screen") == 0) {
        // The motion step plots into the kernel's screen with no window open.
        for (std::int16_t y = 0; y < 480; ++y)
            for (std::int16_t x = 0; x < 640; ++x)
                if (const int c = getpixel(x, y))
                    std::printf("%d %d %d\n", x, y, c);
        return 0;
    }
    for (const std::uint64_t d : digests)
        std::printf("%016" PRIx64 "\n", d);
    return 0;
}
