// The starting configuration: the line of light bodies launched sideways
// with random masses, then the heavy central body at rest in the middle.
#include "bodies.h"
#include "extended.h"

#include <cmath>

void init_bodies(float* x, float* y, float* xm, float* ym, float* mass)
{
    for (int k = 1; k <= 63; ++k) {
        const float angle = 0.1f;
        x[k] = 320;
        y[k] = static_cast<float>(28 * k + 248);
        // The library functions work in double; the product is stored as float.
        xm[k] = static_cast<float>(static_cast<extended>(std::cos(static_cast<double>(angle))) * 4);
        ym[k] = static_cast<float>(static_cast<extended>(std::sin(static_cast<double>(angle))) * 4);
        mass[k] = static_cast<float>(gravdemo::rand() / 100);
    }
}

void set_central_body(float* x, float* y, float* xm, float* ym, float* mass)
{
    x[1] = 320;
    y[1] = 240;
    xm[1] = 0;
    ym[1] = 0;
    mass[1] = 10000000;
}
