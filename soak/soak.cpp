// The soak: the program's own start and frame loop, on whatever display
// SDL_VIDEODRIVER names, for a fixed seed and a fixed number of frames
// instead of the clock and a key. Prints one line: the frame rate, the
// resident memory after the first frame, after frame 10,000 and at the end,
// and the first body value that stopped being finite, if any. Fails when a
// value went non-finite or memory grew after frame 10,000: the first frames
// still touch buffers for the first time (about 50 kB), a leak keeps going.
//
// usage: gravdemo_soak SEED FRAMES
#include "../frame/display.h"
#include "../platform/graphics.h"
#include "../platform/keyboard.h"
#include "../support/state.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long resident_kb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return kb;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED FRAMES\n", argv[0]);
        return 2;
    }
    const long seed = std::atol(argv[1]);
    const long frames = std::atol(argv[2]);
    turn_graphics_on();
    Bodies b = starting(static_cast<std::uint16_t>(seed & 0xFFFF));

    constexpr long warm = 10000;
    long rss_first = 0, rss_warm = 0, frame = 0, bad_frame = 0;
    std::string bad;
    const auto t0 = std::chrono::steady_clock::now();
    for (; frame < frames && !kbhit(); ++frame) {
        b.frame();
        if (frame == 0)
            rss_first = resident_kb();
        if (frame + 1 == warm)
            rss_warm = resident_kb();
        if (bad.empty() && !(bad = b.non_finite()).empty())
            bad_frame = frame + 1;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    const long rss_end = resident_kb();
    closegraph();

    if (frame < warm)
        rss_warm = rss_end;

    std::printf("seed %ld: %ld frames in %.1f s, %.0f frames/s, resident %ld kB after frame 1, "
                "%ld kB after frame %ld, %ld kB at the end, non-finite: %s\n",
                seed, frame, s.count(), frame / s.count(), rss_first, rss_warm,
                frame < warm ? frame : warm, rss_end,
                bad.empty() ? "none" : (bad + " first at frame " + std::to_string(bad_frame)).c_str());
    return frame == frames && bad.empty() && rss_end <= rss_warm ? 0 : 1;
}
