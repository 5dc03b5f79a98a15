// gravdemo-paths [FRAMES [SEED]]: the bodies' paths. Runs the first frames
// of a run exactly as gravdemo does, from a fixed seed instead of the clock
// (3000 frames, seed 1 unless told), keeps every pixel a body lit at the end
// of a frame, then shows them all at once in gravdemo's window until a key.
// scripts/pictures takes the README's pictures of it.
#include "trail.h"

#include "../frame/display.h"
#include "../platform/graphics.h"
#include "../platform/keyboard.h"

#include <cstdlib>

namespace {

Trail trail;

void show_trail()
{
    for (std::int16_t y = 0; y < 480; ++y)
        for (std::int16_t x = 0; x < 640; ++x)
            putpixel(x, y, trail[y][x]);
}

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3000;
    const auto seed = static_cast<std::uint16_t>(argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1);
    turn_graphics_on();
    trail_of_run(frames, seed, trail);
    show_trail();
    while (!kbhit()) {
    }
    closegraph();
    return 0;
}
