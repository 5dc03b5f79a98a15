// The native side of the browser tests: the state digest after every frame
// from a seed, one hexadecimal line per frame, or with --time only the
// mean time of a frame in microseconds.
//
// usage: web_digests [--time] SEED FRAMES
#include "frames.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    const bool timed = argc == 4 && std::strcmp(argv[1], "--time") == 0;
    if (argc != 3 && !timed) {
        std::fprintf(stderr, "usage: %s [--time] SEED FRAMES\n", argv[0]);
        return 2;
    }
    const auto seed = static_cast<std::uint16_t>(std::atoi(argv[argc - 2]));
    const int frames = std::atoi(argv[argc - 1]);
    if (timed) {
        const auto t0 = std::chrono::steady_clock::now();
        run_frames(seed, frames, nullptr);
        const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - t0;
        std::printf("%.2f\n", t.count() / frames);
        return 0;
    }
    std::vector<std::uint64_t> digests(static_cast<std::size_t>(frames));
    run_frames(seed, frames, digests.data());
    for (const std::uint64_t d : digests)
        std::printf("%016" PRIx64 "\n", d);
    return 0;
}
