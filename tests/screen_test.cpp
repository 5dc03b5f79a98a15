// The clipped plot drawing through the kernel's screen, and the kernel's
// opening as the program asks for it (on SDL's dummy driver). Each of the
// two bounds checks is tested alone: putpixos's in plot_test.cpp, the
// kernel's in kernel_test.cpp.
#include "../frame/display.h"
#include "../platform/graphics.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST_F(Screen, OpensBlank)
{
    putpixel(5, 5, 3);
    closegraph();
    std::int16_t driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(lit(), 0);
}

TEST_F(Screen, ColourZeroErases)
{
    putpixos(100, 200, 7);
    putpixos(100, 200, 0);
    EXPECT_EQ(getpixel(100, 200), 0);
}

TEST_F(Screen, PutpixelKeepsTheLowFourBitsOfTheColour)
{
    const struct {
        std::int16_t col;
        int shown;
    } cases[] = {{1, 1}, {15, 15}, {16, 0}, {17, 1}, {31, 15}, {32, 0}, {48, 0}, {63, 15}, {-1, 15}};
    for (const auto& c : cases) {
        putpixos(10, 10, 5);
        putpixos(10, 10, c.col); // handed on unchanged, reduced by the kernel
        EXPECT_EQ(getpixel(10, 10), c.shown) << "colour " << c.col;
    }
}

TEST(Graphics, RefusesAnyOtherDriverOrMode)
{
    const std::int16_t asked[][2] = {{9, 1}, {9, 0}, {0, 2}, {-1, 2}, {9, 3}};
    for (const auto& a : asked) {
        std::int16_t driver = a[0], mode = a[1];
        initgraph(&driver, &mode, "");
        EXPECT_LT(graphresult(), 0);
        EXPECT_STRNE(grapherrormsg(graphresult()), "");
    }
}

} // namespace
