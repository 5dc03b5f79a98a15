// Direct gravity summation, O(N^2): 63 x 62 = 3,906 ordered pairs per call,
// each changing only the pulled body's velocity. Inverse-square law with no
// softening and no cap. The arithmetic is spelled out step by step because
// every stored value is a float, everything between two stores is carried in
// x87 extended precision, and the library functions take and return double:
// moving a single rounding changes the orbits.
#include "bodies.h"

#include <cmath>

namespace {

// A difference of two stored values, formed at extended precision and
// handed to the library as a double.
double diff(float a, float b)
{
    return static_cast<double>(static_cast<long double>(a) - b);
}

// pow(d, 2.0) as the correctly rounded square. An optimising GCC replaces
// pow(x, 2.0) by x * x, while glibc's own pow is one unit in the last place
// off for about one double in 1,200: written out, the square is the same in
// every build type.
long double square(double d)
{
    return d * d;
}

// The distance from the two differences: the first square is held at
// extended precision while the second is formed.
float root(double dx, double dy)
{
    return static_cast<float>(std::sqrt(static_cast<double>(square(dx) + square(dy))));
}

} // namespace

float dist(float x1, float y1, float x2, float y2)
{
    return root(diff(x1, x2), diff(y1, y2));
}

// The pairs of one pulled body are taken in passes: the differences, the
// distances and pulls, the directions, and last the velocity sums in the
// order body2 = 1 to 63. No distance, direction or pull depends on a
// velocity, so every value is the one a pair-by-pair loop stores. The passes
// are there for speed. glibc's atan2 and sincos read the SSE status word on
// entry, which waits for every floating-point instruction before them, so
// arithmetic placed between the calls adds its whole latency to each; in a
// pass of its own it pipelines, and a pass that reads what an earlier one
// wrote does not stall on the trip through memory an extended value takes
// to become a double.
void calc_vectors(float* x, float* y, float* xm, float* ym, float* mass)
{
    for (int body = 1; body <= 63; ++body) {
        double dx[64], dy[64], ax[64], ay[64];
        float ang[64], pull[64];
        for (int body2 = 1; body2 <= 63; ++body2) {
            dx[body2] = diff(x[body], x[body2]);
            dy[body2] = diff(y[body], y[body2]);
            // Not the negated dx, dy: a zero difference must stay +0 for atan2.
            ax[body2] = diff(x[body2], x[body]);
            ay[body2] = diff(y[body2], y[body]);
        }
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            const float d = root(dx[body2], dy[body2]);
            pull[body2] = static_cast<float>(
                mass[body2] / (static_cast<long double>(d) * d) * 0.001);
        }
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            ang[body2] = static_cast<float>(std::atan2(ay[body2], ax[body2]));
        }
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            // Coincident or nearly coincident bodies give an infinite or
            // undefined pull; letting it in would poison every later distance,
            // so such a pair adds nothing this frame.
            if (!std::isfinite(pull[body2]))
                continue;
            const double a = ang[body2];
            xm[body] = static_cast<float>(
                xm[body] + static_cast<long double>(std::cos(a)) * pull[body2]);
            ym[body] = static_cast<float>(
                ym[body] + static_cast<long double>(std::sin(a)) * pull[body2]);
        }
    }
}
