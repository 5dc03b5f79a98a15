// The clipped plot and the kernel's screen, and the kernel's opening as the
// program asks for it (on SDL's dummy driver).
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

struct Plot {
    std::int16_t x, y;
    bool plots;
};

TEST_F(Screen, PutpixosClipsToTheWindow)
{
    const Plot cases[] = {
        {0, 0, true},       {639, 479, true},    {639, 0, true},    {0, 479, true},
        {640, 0, false},    {0, 480, false},     {-1, 0, false},    {0, -1, false},
        {-1, -1, false},    {32767, 100, false}, {100, 32767, false},
        {-32768, 100, false}, {100, -32768, false},
    };
    int expected = 0;
    for (const Plot& c : cases) {
        putpixos(c.x, c.y, 9);
        if (c.plots) {
            ++expected;
            EXPECT_EQ(getpixel(c.x, c.y), 9) << c.x << "," << c.y;
        }
        EXPECT_EQ(lit(), expected) << "after " << c.x << "," << c.y;
    }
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

TEST_F(Screen, PutpixelIgnoresPointsOffTheScreen)
{
    const std::int16_t off[][2] = {{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {640, 479}, {-32768, -32768}, {32767, 32767}};
    for (const auto& p : off)
        putpixel(p[0], p[1], 12);
    EXPECT_EQ(lit(), 0);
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
