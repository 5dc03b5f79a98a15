// Body arrays for the tests, laid out as main lays them out or emptied so
// that only the bodies a test places act.
#pragma once

#include "../simulation/bodies.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

struct Bodies {
    float x[64], y[64], xm[64], ym[64], mass[64];

    void move() { move_bodies(x, y, xm, ym); }
    void pull() { calc_vectors(x, y, xm, ym, mass); }
    void frame()
    {
        move();
        pull();
    }
    bool all_finite() const
    {
        for (const float* a : {x, y, xm, ym, mass})
            for (int k = 1; k <= 63; ++k)
                if (!std::isfinite(a[k]))
                    return false;
        return true;
    }
};

// init_bodies for the seed, then the central body as main places it.
inline Bodies starting(std::uint16_t seed)
{
    Bodies b{};
    gravdemo::srand(seed);
    init_bodies(b.x, b.y, b.xm, b.ym, b.mass);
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
