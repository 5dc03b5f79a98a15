// What showing a frame costs: its pixel plots, the presentation of the
// window at scale 1 and 2 on SDL's dummy driver, and the whole program.
#include "present_hooks.h"
#include "state.h"

#include "../frame/display.h"
#include "../platform/graphics.h"
#include "../platform/keyboard.h"
#include "../simulation/bodies.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using clock_type = std::chrono::steady_clock;

double seconds(clock_type::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void plots(benchmark::State& state)
{
    for (auto _ : state) {
        restore_screen_before_frame();
        const auto t0 = clock_type::now();
        for (const Plot& p : frame_plots().plots)
            putpixos(p.x, p.y, p.col);
        state.SetIterationTime(seconds(clock_type::now() - t0));
    }
}

// Opens the screen in a window of the asked scale; false with the reason
// set on the benchmark when it cannot.
bool open_at(benchmark::State& state, int scale)
{
    turn_graphics_on();
    if (!platform::set_scale(scale)) {
        closegraph();
        state.SkipWithError("the window cannot take that scale");
        return false;
    }
    platform::present_now();
    return true;
}

// The presentation that follows one frame: its changed pixels only.
void present_frame(benchmark::State& state)
{
    if (!open_at(state, static_cast<int>(state.range(0))))
        return;
    for (auto _ : state) {
        restore_screen_before_frame();
        for (const Plot& p : frame_plots().plots)
            putpixos(p.x, p.y, p.col);
        const auto t0 = clock_type::now();
        platform::present_now();
        state.SetIterationTime(seconds(clock_type::now() - t0));
    }
    closegraph();
}

// The whole window redrawn, as after an expose or a resize.
void present_all(benchmark::State& state)
{
    if (!open_at(state, static_cast<int>(state.range(0))))
        return;
    for (auto _ : state) {
        light_screen_before_frame();
        const auto t0 = clock_type::now();
        platform::present_now();
        state.SetIterationTime(seconds(clock_type::now() - t0));
    }
    closegraph();
}

// main's loop from the starting configuration, unpaced on the dummy driver.
// The keyboard poll's answer is ignored: a key pressed meanwhile must not
// end the measurement.
void program(benchmark::State& state)
{
    turn_graphics_on();
    Bodies b = starting(1);
    clock_type::duration sim{};
    const auto start = clock_type::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kbhit());
        const auto t0 = clock_type::now();
        b.frame();
        sim += clock_type::now() - t0;
    }
    const double total = seconds(clock_type::now() - start);
    closegraph();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    state.counters["other_pct"] = 100.0 * (1.0 - seconds(sim) / total);
}

} // namespace

BENCHMARK(plots)->UseManualTime();
BENCHMARK(present_frame)->ArgName("scale")->Arg(1)->Arg(2)->UseManualTime();
BENCHMARK(present_all)->ArgName("scale")->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(program)->UseRealTime()->Unit(benchmark::kMicrosecond);
