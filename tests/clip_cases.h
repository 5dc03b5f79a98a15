// Points on and off the 640 x 480 screen, for both places that keep a plot
// on it: putpixos's clip test (plot_test.cpp) and the kernel's bounds guard
// in putpixel (kernel_test.cpp). Each is tested alone, so that either check
// removed fails a test even while the other still holds.
#pragma once

#include <cstdint>

struct Point {
    std::int16_t x, y;
    bool on_screen;
};

inline constexpr Point clip_cases[] = {
    {0, 0, true},          {639, 479, true},     {639, 0, true},       {0, 479, true},
    {320, 240, true},      {640, 0, false},      {0, 480, false},      {640, 479, false},
    {-1, 0, false},        {0, -1, false},       {-1, -1, false},      {32767, 100, false},
    {100, 32767, false},   {-32768, 100, false}, {100, -32768, false}, {-32768, -32768, false},
    {32767, 32767, false},
};
