// The motion step: the only code that changes positions and the only code
// that draws bodies.
#include "bodies.h"
#include "extended.h"

#include "../frame/display.h"

namespace {

// A position becomes a screen coordinate by truncation toward zero. One whose
// truncated value does not fit a 16-bit coordinate, or that is not a number,
// is off the window; the range is tested in floating point because
// converting such a value to an integer is undefined.
bool fits(float p)
{
    return p > -32769.0f && p < 32768.0f;
}

void plot(float px, float py, std::int16_t col)
{
    if (fits(px) && fits(py))
        putpixos(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), col);
}

// The damped velocity is stored as a float, but the position advances by
// the extended-precision product, not by its rounded copy.
void advance(float& p, float& v)
{
    const extended m = static_cast<extended>(v) * 0.999;
    v = static_cast<float>(m);
    p = static_cast<float>(p + m);
}

} // namespace

void move_bodies(float* x, float* y, float* xm, float* ym)
{
    for (int k = 1; k <= 63; ++k) {
        plot(x[k], y[k], 0);
        advance(x[k], xm[k]);
        advance(y[k], ym[k]);
        plot(x[k], y[k], static_cast<std::int16_t>(k));
    }
}
