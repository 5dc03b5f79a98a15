// The state the benchmarks start from, and the pixel plots of one frame.
#pragma once

#include "../support/state.h"

#include <cstdint>

// The starting configuration of a fixed seed advanced a few hundred frames:
// bodies spread inside and outside the window, some on their first close
// passes.
const Bodies& realistic_state();

// The 126 plots the motion step makes in the next frame from that state,
// in its order: per body, the erase then the draw.
struct Plot {
    std::int16_t x, y, col;
};
struct FramePlots {
    Plot before[63]; // the pixels lit when the frame starts
    Plot plots[126];
};
const FramePlots& frame_plots();

// A fresh screen showing the pixels of the frame's starting state; the
// next presentation redraws the whole window.
void light_screen_before_frame();

// The same, with the changes that lit it forgotten, so that the next
// presentation shows exactly the frame's plots.
void restore_screen_before_frame();

// How many bodies of the benchmark state lie inside the window.
int bodies_inside();
