// A blank screen for each test that looks at what was plotted. Only the
// screen of colour numbers is needed, not a window: the tests of the
// simulation link no backend.
#pragma once

#include "../platform/graphics.h"
#include "../platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>

class Screen : public testing::Test {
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
