// Fuzzes the frame's two steps over arbitrary body states: every float of
// x, y, xm, ym and mass may be any bit pattern (NaN, infinities, subnormals,
// huge values). Three frames run under AddressSanitizer and
// UndefinedBehaviorSanitizer; any report ends the run.
//
// The kernel's putpixel is replaced here by a recorder, so what the motion
// step draws is checked where it leaves the program rather than after the
// kernel's own bounds guard has hidden it: every plotted pixel lies on the
// screen, and the plots are exactly one erase at each body's old place and
// one draw at its new place for the bodies whose places lie in the window.
#include "../frame/display.h"
#include "../platform/graphics.h"
#include "../support/state.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Plot {
    int x, y, col;
    bool operator==(const Plot&) const = default;
};

std::vector<Plot> plots;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// A place lies in the window when each coordinate truncates to a column or
// row on the screen; tested on the float itself, so NaN and infinities fail.
bool in_window(float x, float y)
{
    return x > -1.0f && x < 640.0f && y > -1.0f && y < 480.0f;
}

void expect_plot(std::vector<Plot>& out, float x, float y, int col)
{
    if (in_window(x, y))
        out.push_back({static_cast<int>(x), static_cast<int>(y), col});
}

void frame(Bodies& s)
{
    const Bodies before = s;
    plots.clear();
    s.move();
    std::vector<Plot> expected;
    for (int k = 1; k <= 63; ++k) {
        expect_plot(expected, before.x[k], before.y[k], 0);
        expect_plot(expected, s.x[k], s.y[k], k);
    }
    check(plots == expected);
    check(std::memcmp(s.mass, before.mass, sizeof s.mass) == 0);

    const Bodies moved = s;
    s.pull();
    check(plots.size() == expected.size());
    check(std::memcmp(s.x, moved.x, sizeof s.x) == 0);
    check(std::memcmp(s.y, moved.y, sizeof s.y) == 0);
    check(std::memcmp(s.mass, moved.mass, sizeof s.mass) == 0);
}

} // namespace

void putpixel(std::int16_t x, std::int16_t y, std::int16_t col)
{
    check(x >= 0 && x < 640 && y >= 0 && y < 480);
    check(col >= 0 && col <= 63);
    plots.push_back({x, y, col});
}

// The input is slots 1 to 63 of x, y, xm, ym and mass in turn, 4 bytes per
// float in the machine's order; missing bytes are zero, extra bytes unused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bodies s{};
    float* arrays[] = {s.x, s.y, s.xm, s.ym, s.mass};
    std::size_t at = 0;
    for (float* a : arrays) {
        for (int k = 1; k <= 63 && at < size; ++k, at += 4)
            std::memcpy(&a[k], data + at, size - at < 4 ? size - at : 4);
    }
    for (int f = 0; f < 3; ++f)
        frame(s);
    return 0;
}
