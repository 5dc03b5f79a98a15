// The velocity update by direct summation: every body pulled by every other,
// O(N^2), 63 x 62 = 3,906 ordered pairs per frame, each changing only the
// pulled body's velocity, by an inverse-square law with no softening and no
// cap. Per pair three floats are stored: the distance d, the direction ang
// (atan2 of the differences toward the pulling body) and the pull,
// 0.001 x mass / d^2; the velocity then gains cos(ang) x pull and
// sin(ang) x pull. The arithmetic is spelled out step by step because every
// stored value is a float, everything between two stores is carried at x87
// extended precision (extended.h), and the library functions take and
// return double: moving a single rounding changes the orbits.
#include "bit_cast.h"
#include "bodies.h"
#include "extended.h"

#include <cmath>
#include <cstdint>

namespace {

// A difference of two stored values, formed at extended precision and
// handed to the library as a double.
double diff(float a, float b)
{
    return static_cast<double>(static_cast<extended>(a) - b);
}

// pow(d, 2.0) as the correctly rounded square. An optimising GCC replaces
// pow(x, 2.0) by x * x, while glibc's own pow is one unit in the last place
// off for about one double in 1,200: written out, the square is the same in
// every build type. A double product, rounded once (extended.h).
extended square(double d)
{
    return double_product(d, d);
}

// The sum of the two squares, handed to the square root: the first square
// is held at extended precision while the second is formed.
double squares(double dx, double dy)
{
    return static_cast<double>(square(dx) + square(dy));
}

// The distance from the sum of the squares: the square root of a double,
// rounded to a float.
float root(double sq)
{
    return static_cast<float>(std::sqrt(sq));
}

// Whether a stored float is finite, read from its bits: a floating-point
// compare would be SSE work that the following sincos call waits for, and
// costs a frame about 2.5 %.
bool finite_bits(float f)
{
    return (gravdemo::bit_cast<std::uint32_t>(f) & 0x7f800000u) != 0x7f800000u;
}

} // namespace

float dist(float x1, float y1, float x2, float y2)
{
    return root(squares(diff(x1, x2), diff(y1, y2)));
}

// Passes
//
// The pairs of one pulled body are taken in passes: the differences, their
// squares, then the directions and distances, and last the pulls and
// velocity sums in the order body2 = 1 to 63. No distance, direction or pull
// depends on a velocity, so every value is the one a pair-by-pair loop
// stores. The distance is formed from the direction's differences: rounding
// to nearest is symmetric and a square has no sign, so they give the same
// squares as the differences taken the other way round.
//
// The passes are there for speed, and take about a fifth off a frame
// against the pair-by-pair loop. glibc's atan2 and sincos read the SSE
// status word on entry, which holds each call until the floating-point work
// before it is done. Work whose inputs are already in memory finishes under
// the previous call; a chain that is still running, such as the sum of the
// squares feeding the square root, would instead add its whole latency to
// every call, so it gets a pass of its own with no calls in it. The squares
// are a loop apart from the differences because squaring a difference just
// stored from the x87 would wait on that store.
void calc_vectors(float* x, float* y, float* xm, float* ym, float* mass)
{
    for (int body = 1; body <= 63; ++body) {
        double dx[64], dy[64], sq[64];
        float ang[64], d[64];
        for (int body2 = 1; body2 <= 63; ++body2) {
            dx[body2] = diff(x[body2], x[body]);
            dy[body2] = diff(y[body2], y[body]);
        }
        for (int body2 = 1; body2 <= 63; ++body2)
            sq[body2] = squares(dx[body2], dy[body2]);
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            ang[body2] = static_cast<float>(std::atan2(dy[body2], dx[body2]));
            d[body2] = root(sq[body2]);
        }
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body)
                continue;
            const float pull = static_cast<float>(
                mass[body2] / (static_cast<extended>(d[body2]) * d[body2]) * 0.001);
            // Coincident or nearly coincident bodies give an infinite or
            // undefined pull; letting it in would poison every later distance,
            // so such a pair adds nothing this frame.
            if (!finite_bits(pull))
                continue;
            const double a = ang[body2];
            xm[body] = static_cast<float>(
                xm[body] + static_cast<extended>(std::cos(a)) * pull);
            ym[body] = static_cast<float>(
                ym[body] + static_cast<extended>(std::sin(a)) * pull);
        }
    }
}
