// The screen's pixels for a test: cleared before each test, or the screen
// opened as main opens it and closed after each test.
#pragma once

#include "../platform/graphics.h"
#include "../platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>

// The pixels alone, which putpixel and getpixel work on with no window
// open: all the motion step's plots need, on any machine.
class Pixels : public testing::Test {
protected:
    void SetUp() override { platform::clear_screen(); }

    static int lit()
    {
        int n = 0;
        for (std::int16_t y = 0; y < 480; ++y)
            for (std::int16_t x = 0; x < 640; ++x)
                n += getpixel(x, y) != 0;
        return n;
    }
};

class Screen : public Pixels {
protected:
    void SetUp() override
    {
        std::int16_t driver = 9, mode = 2;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), 0) << grapherrormsg(graphresult());
    }
    void TearDown() override { closegraph(); }
};
