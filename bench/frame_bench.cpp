// One frame of simulation against its floor: the library calls the rules
// ask for, on the same arguments, with nothing around them.
#include "state.h"

#include "../simulation/bodies.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

void frame(benchmark::State& state)
{
    const Bodies& start = realistic_state();
    Bodies b;
    for (auto _ : state) {
        std::memcpy(&b, &start, sizeof b);
        b.frame();
        benchmark::DoNotOptimize(b);
    }
    state.counters["inside"] = bodies_inside();
}

} // namespace

// The frame's two steps built with the software extended type
// (bench/CMakeLists.txt).
void soft_move_bodies(float* x, float* y, float* xm, float* ym);
void soft_calc_vectors(float* x, float* y, float* xm, float* ym, float* mass);

namespace {

void soft_frame_of(Bodies& b)
{
    soft_move_bodies(b.x, b.y, b.xm, b.ym);
    soft_calc_vectors(b.x, b.y, b.xm, b.ym, b.mass);
}

// The same frame with the software type; it must end in the same state.
void soft_frame(benchmark::State& state)
{
    const Bodies& start = realistic_state();
    Bodies b = start, want = start;
    soft_frame_of(b);
    want.frame();
    if (std::memcmp(&b, &want, sizeof b) != 0) {
        state.SkipWithError("the software type's frame is not the x87's");
        return;
    }
    for (auto _ : state) {
        std::memcpy(&b, &start, sizeof b);
        soft_frame_of(b);
        benchmark::DoNotOptimize(b);
    }
}

// What one pair hands to the library, formed as the velocity update forms it.
struct Args {
    double dx, dy, sum, ay, ax, ang;
};

std::vector<Args> frame_args()
{
    Bodies b = realistic_state();
    move_bodies(b.x, b.y, b.xm, b.ym);
    std::vector<Args> out;
    for (int body = 1; body <= 63; ++body) {
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            Args a;
            a.dx = static_cast<double>(static_cast<long double>(b.x[body]) - b.x[body2]);
            a.dy = static_cast<double>(static_cast<long double>(b.y[body]) - b.y[body2]);
            a.sum = static_cast<double>(static_cast<long double>(a.dx * a.dx) + a.dy * a.dy);
            a.ay = static_cast<double>(static_cast<long double>(b.y[body2]) - b.y[body]);
            a.ax = static_cast<double>(static_cast<long double>(b.x[body2]) - b.x[body]);
            a.ang = static_cast<float>(std::atan2(a.ay, a.ax));
            out.push_back(a);
        }
    }
    return out;
}

// Keeps a result alive in a register without storing it anywhere.
inline void keep(double v)
{
    asm volatile("" : : "x"(v));
}

// The squares are products, as the velocity update writes them, and GCC
// turns sqrt into one instruction here as it does there, so both sides
// measure the same code.
void floor(benchmark::State& state)
{
    const std::vector<Args> args = frame_args();
    for (auto _ : state) {
        for (const Args& a : args) {
            keep(std::atan2(a.ay, a.ax));
            double s, c;
            sincos(a.ang, &s, &c);
            keep(s);
            keep(c);
            keep(a.dx * a.dx);
            keep(a.dy * a.dy);
            keep(std::sqrt(a.sum));
        }
    }
    state.counters["sets"] = static_cast<double>(args.size());
}

} // namespace

BENCHMARK(frame);
BENCHMARK(soft_frame);
BENCHMARK(floor);
