// The benchmarks' starting state, and the plots of its next frame recorded
// from the motion step itself.
#include "state.h"

#include "../frame/display.h"
#include "../platform/screen.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<Plot> recorded;

} // namespace

// The motion step compiled once more with its plots sent here instead of
// to the screen (bench/CMakeLists.txt), so that the plots the benchmarks
// replay are the step's own.
void recorded_move_bodies(float* x, float* y, float* xm, float* ym);

void recorded_putpixos(std::int16_t x, std::int16_t y, std::int16_t col)
{
    recorded.push_back({x, y, col});
}

namespace {

constexpr std::uint16_t seed = 1;
constexpr int frames = 300;

Bodies advanced()
{
    Bodies b = starting(seed);
    for (int f = 0; f < frames; ++f)
        b.frame();
    return b;
}

// Every body of the state has a position that fits 16-bit coordinates, so
// the step plots all 126 times: per body, the erase at its place when the
// frame starts, then the draw at its new one.
FramePlots record()
{
    Bodies b = realistic_state();
    recorded.clear();
    recorded_move_bodies(b.x, b.y, b.xm, b.ym);
    if (recorded.size() != 126) {
        std::fprintf(stderr, "the benchmark state made %zu plots, not 126\n", recorded.size());
        std::abort();
    }
    FramePlots p;
    for (int k = 1; k <= 63; ++k) {
        const Plot erase = recorded[2 * k - 2];
        p.before[k - 1] = {erase.x, erase.y, static_cast<std::int16_t>(k)};
        p.plots[2 * k - 2] = erase;
        p.plots[2 * k - 1] = recorded[2 * k - 1];
    }
    return p;
}

} // namespace

const Bodies& realistic_state()
{
    static const Bodies b = advanced();
    return b;
}

const FramePlots& frame_plots()
{
    static const FramePlots p = record();
    return p;
}

void light_screen_before_frame()
{
    platform::clear_screen();
    for (const Plot& p : frame_plots().before)
        putpixos(p.x, p.y, p.col);
}

// Only the frame's pixels can differ from its starting state, so blanking
// them and lighting the bodies again restores it without a whole clear.
void restore_screen_before_frame()
{
    for (const Plot& p : frame_plots().plots)
        putpixos(p.x, p.y, 0);
    for (const Plot& p : frame_plots().before)
        putpixos(p.x, p.y, p.col);
    const std::int32_t* list;
    platform::take_changes(&list);
}

int bodies_inside()
{
    int n = 0;
    for (const Plot& p : frame_plots().before)
        n += p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 480;
    return n;
}
