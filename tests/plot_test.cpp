// putpixos alone, linked against a putpixel that records each call instead
// of the kernel's: what reaches the kernel is seen before its own bounds
// guard could hide a point the clip test let through.
#include "../frame/display.h"
#include "../platform/graphics.h"
#include "clip_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct Call {
    int x, y, col;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Call& c)
{
    return o << "putpixel(" << c.x << ", " << c.y << ", " << c.col << ")";
}

std::vector<Call> calls;

} // namespace

void putpixel(std::int16_t x, std::int16_t y, std::int16_t col)
{
    calls.push_back({x, y, col});
}

namespace {

TEST(Putpixos, HandsTheKernelOnlyPointsOnTheScreen)
{
    for (const Point& p : clip_cases) {
        calls.clear();
        putpixos(p.x, p.y, 63);
        // A body's colour goes on as it is; the kernel reduces it.
        const std::vector<Call> expected =
            p.on_screen ? std::vector<Call>{{p.x, p.y, 63}} : std::vector<Call>{};
        EXPECT_EQ(calls, expected) << p.x << "," << p.y;
    }
}

} // namespace
