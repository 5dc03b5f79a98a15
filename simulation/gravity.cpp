// Direct gravity summation, O(N^2): 63 x 62 = 3,906 ordered pairs per call,
// each changing only the pulled body's velocity. Inverse-square law with no
// softening and no cap. The arithmetic is spelled out step by step because
// every stored value is a float, everything between two stores is carried in
// x87 extended precision, and the library functions take and return double:
// moving a single rounding changes the orbits.
#include "bodies.h"

#include <cmath>

namespace {

// pow(diff, 2.0) on the difference passed as a double, as the correctly
// rounded square. An optimising GCC replaces pow(x, 2.0) by x * x, while
// glibc's own pow is one unit in the last place off for about one double in
// 1,200: written out, the square is the same in every build type.
long double square(long double diff)
{
    const double d = static_cast<double>(diff);
    return d * d;
}

} // namespace

float dist(float x1, float y1, float x2, float y2)
{
    const long double dx = static_cast<long double>(x1) - x2;
    const long double dy = static_cast<long double>(y1) - y2;
    return static_cast<float>(std::sqrt(static_cast<double>(square(dx) + square(dy))));
}

void calc_vectors(float* x, float* y, float* xm, float* ym, float* mass)
{
    for (int body = 1; body <= 63; ++body) {
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            const float d = dist(x[body], y[body], x[body2], y[body2]);
            const float ang = static_cast<float>(
                std::atan2(static_cast<double>(static_cast<long double>(y[body2]) - y[body]),
                           static_cast<double>(static_cast<long double>(x[body2]) - x[body])));
            const float pull = static_cast<float>(
                mass[body2] / (static_cast<long double>(d) * d) * 0.001);
            // Coincident or nearly coincident bodies give an infinite or
            // undefined pull; letting it in would poison every later distance,
            // so such a pair adds nothing this frame.
            if (!std::isfinite(pull))
                continue;
            xm[body] = static_cast<float>(
                xm[body] + static_cast<long double>(std::cos(static_cast<double>(ang))) * pull);
            ym[body] = static_cast<float>(
                ym[body] + static_cast<long double>(std::sin(static_cast<double>(ang))) * pull);
        }
    }
}
