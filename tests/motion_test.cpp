// The motion step as the screen shows it: damping, straight-line motion,
// truncation of positions to pixels and erasing by position.
#include "../support/state.h"

#include "../platform/graphics.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Motion on the screen's pixels, cleared before each test; no window opens.
using Motion = Pixels;

double speed(const Bodies& b, int k)
{
    return std::hypot(static_cast<double>(b.xm[k]), static_cast<double>(b.ym[k]));
}

TEST(FreeMotion, SpeedHalvesBetweenFrames692And694AlongAStraightLine)
{
    Bodies b = starting(1); // launched at 4 pixels per frame
    const double slope = static_cast<double>(b.ym[2]) / b.xm[2];
    for (int frame = 1; frame <= 694; ++frame) {
        b.move();
        if (frame == 692) {
            EXPECT_GT(speed(b, 2), 2.0);
        }
    }
    EXPECT_LT(speed(b, 2), 2.0);
    EXPECT_NEAR((b.y[2] - 304.0) / (b.x[2] - 320.0), slope, 1e-6);
    for (int k = 3; k <= 63; ++k) {
        EXPECT_EQ(b.xm[k], b.xm[2]) << "body " << k;
        EXPECT_EQ(b.ym[k], b.ym[2]) << "body " << k;
    }
    EXPECT_EQ(b.xm[1], 0.0f); // the central body stays at rest
}

struct Spot {
    float x, y;
    int col, row; // -1: nothing drawn
};

TEST_F(Motion, PositionsTruncateTowardZeroAndOffWindowDrawsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Spot spots[] = {
        {-0.5f, 100, 0, 100},   {-1.0f, 100, -1, -1},     {-0.999f, 7.9f, 0, 7},
        {0.999f, 100, 0, 100},  {639.99f, 479.99f, 639, 479}, {640, 100, -1, -1},
        {100, -0.5f, 100, 0},   {100, -1.0f, -1, -1},     {100, 480, -1, -1},
        {nan, 100, -1, -1},     {100, nan, -1, -1},       {inf, 100, -1, -1},
        {100, -inf, -1, -1},    {1e30f, 100, -1, -1},     {-32768.9f, 100, -1, -1},
        {-32769.0f, 100, -1, -1}, {32767.9f, 100, -1, -1}, {32768, 100, -1, -1},
        // These would land on the window if the coordinate wrapped around 16 bits.
        {65636, 100, -1, -1},   {100, -65531, -1, -1},    {4294967296.0f, 100, -1, -1},
    };
    for (const Spot& s : spots) {
        Bodies b = idle();
        b.x[5] = s.x;
        b.y[5] = s.y;
        b.move();
        if (s.col >= 0) {
            EXPECT_EQ(getpixel(static_cast<std::int16_t>(s.col), static_cast<std::int16_t>(s.row)), 5)
                << s.x << "," << s.y;
            EXPECT_EQ(lit(), 1) << s.x << "," << s.y;
            putpixel(static_cast<std::int16_t>(s.col), static_cast<std::int16_t>(s.row), 0);
        } else {
            EXPECT_EQ(lit(), 0) << s.x << "," << s.y;
        }
    }
}

TEST_F(Motion, ErasesByPositionWithinOnePass)
{
    Bodies b = idle();
    putpixel(30, 40, 9); // body 2 never drew here, its erase still blanks it
    b.x[2] = 30.5f, b.y[2] = 40.5f, b.xm[2] = 100;
    b.x[3] = 20.5f, b.y[3] = 10.5f; // stays, and is blanked by body 7's erase
    b.x[7] = 20.7f, b.y[7] = 10.2f, b.xm[7] = 30;
    b.x[4] = 60.5f, b.y[4] = 60.5f; // stays, and is overdrawn by body 6
    b.x[6] = 200.5f, b.y[6] = 60.5f, b.xm[6] = -140.14f;
    b.move();
    EXPECT_EQ(getpixel(30, 40), 0);
    EXPECT_EQ(getpixel(130, 40), 2);
    EXPECT_EQ(getpixel(20, 10), 0);
    EXPECT_EQ(getpixel(50, 10), 7);
    EXPECT_EQ(getpixel(60, 60), 6);
    EXPECT_EQ(lit(), 3);
}

} // namespace
