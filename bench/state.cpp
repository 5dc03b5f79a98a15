#include "state.h"

#include "../frame/display.h"
#include "../platform/screen.h"
#include "../simulation/bodies.h"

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

// Truncation toward zero, as the motion step passes positions on.
Plot at(float px, float py, int col)
{
    const auto c = static_cast<std::int16_t>(col);
    if (!(px > -32769.0f && px < 32768.0f && py > -32769.0f && py < 32768.0f))
        return {-1, -1, c};
    return {static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), c};
}

FramePlots record()
{
    Bodies b = realistic_state();
    FramePlots p;
    for (int k = 1; k <= 63; ++k)
        p.before[k - 1] = at(b.x[k], b.y[k], k);
    move_bodies(b.x, b.y, b.xm, b.ym);
    for (int k = 1; k <= 63; ++k) {
        p.plots[2 * k - 2] = {p.before[k - 1].x, p.before[k - 1].y, 0};
        p.plots[2 * k - 1] = at(b.x[k], b.y[k], k);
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
