// A frame's changed rectangles gathered into a few bands for the canvas
// to copy. WebKitGTK, drawing without compositing, repaints the bounding
// box of a frame's dirty rectangles once they make more than ten, and
// each rectangle it repaints costs it about as much as the rows it spans:
// a few bands of rows, one above the other, are the cheapest cover.
#pragma once

#include "../layout.h"

namespace platform {

constexpr int max_bands = 8;

// Bands at out, at most max_bands, one above the other and apart, that
// cover the n rectangles at r, all within the screen, in as few rows as
// such bands can; returns how many.
int gather(const rect* r, int n, rect* out);

} // namespace platform
