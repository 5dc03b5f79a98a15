// The five body arrays as one value, for the code around the program: the
// tests, the benchmarks, the fuzzer, the soak and the tools. It starts and
// runs frames exactly as main does (main keeps its own plain arrays), or is
// emptied so that only the bodies a test places act.
#pragma once

#include "../simulation/bodies.h"

#include <cmath>
#include <cstdint>
#include <string>

struct Bodies {
    float x[64], y[64], xm[64], ym[64], mass[64];

    void move() { move_bodies(x, y, xm, ym); }
    void pull() { calc_vectors(x, y, xm, ym, mass); }
    // One frame of main's loop.
    void frame()
    {
        move();
        pull();
    }

    // The first value of bodies 1 to 63 that is not finite, as "xm[12]=nan",
    // or "" when every one is.
    std::string non_finite() const
    {
        const float* arrays[] = {x, y, xm, ym, mass};
        const char* names[] = {"x", "y", "xm", "ym", "mass"};
        for (int a = 0; a < 5; ++a)
            for (int k = 1; k <= 63; ++k)
                if (!std::isfinite(arrays[a][k]))
                    return std::string(names[a]) + "[" + std::to_string(k) + "]=" +
                           std::to_string(arrays[a][k]);
        return "";
    }
    bool all_finite() const { return non_finite().empty(); }
};

// init_bodies after seeding the program's generator: the line of bodies
// before main places the central one.
inline Bodies lined_up(std::uint16_t seed)
{
    Bodies b{};
    gravdemo::srand(seed);
    init_bodies(b.x, b.y, b.xm, b.ym, b.mass);
    return b;
}

// main's start, from a seed in place of the clock's low 16 bits.
inline Bodies starting(std::uint16_t seed)
{
    Bodies b = lined_up(seed);
    set_central_body(b.x, b.y, b.xm, b.ym, b.mass);
    return b;
}

// Every body at rest, without mass, off the window and apart from the rest.
inline Bodies idle()
{
    Bodies b{};
    for (int k = 1; k <= 63; ++k) {
        b.x[k] = -100000.0f - 1000.0f * k;
        b.y[k] = -100000.0f;
    }
    return b;
}
