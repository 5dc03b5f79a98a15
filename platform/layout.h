// Where the 640 x 480 screen sits in a window: at the largest whole scale
// that fits, or, in a window smaller than the screen, all of it scaled
// down with its aspect kept; centred either way, on black bars. Every
// backend that draws into a window of its own shows the screen so.
#pragma once

namespace platform {

// A rectangle of window pixels.
struct rect {
    int x, y, w, h;
};

// scale is the whole scale, or 0 when the window is smaller than the
// screen and the picture, pw x ph window pixels at (ox, oy), is the screen
// scaled down.
struct layout {
    int scale, ox, oy, pw, ph;
};

// The layout in a window of w x h pixels (each at least 1).
layout place(int w, int h);

// The window pixels that show a run of screen pixels in one row: inside
// the picture, so inside the window. Scaled down, several screen pixels
// share a window pixel.
rect cover(const layout& l, int x, int y, int run);

} // namespace platform
