// The screen's place in a window (layout.h).
#include "layout.h"
#include "screen.h"

#include <algorithm>

namespace platform {

layout place(int w, int h)
{
    layout l{};
    l.scale = std::min(w / width, h / height);
    if (l.scale >= 1) {
        l.pw = width * l.scale;
        l.ph = height * l.scale;
    } else if (w * height <= h * width) {
        l.pw = w;
        // Width is the tighter side: a 320 x 480 window gets a 320 x 240 picture. One pixel wide,
        // the height would round to 0, hence the floor of 1.
        l.ph = std::max(1, w * height / width);
    } else {
        l.pw = std::max(1, h * width / height);
        l.ph = h;
    }
    l.ox = (w - l.pw) / 2;
    l.oy = (h - l.ph) / 2;
    return l;
}

rect cover(const layout& l, int x, int y, int run)
{
    if (l.scale >= 1)
        return {l.ox + x * l.scale, l.oy + y * l.scale, run * l.scale, l.scale};
    // x1 is one past the window pixel of the run's last screen pixel, so rounding never empties a
    // run: with pw 320, x 3 and run 1 give 1 to 2.
    const int x0 = x * l.pw / width, x1 = ((x + run - 1) * l.pw / width) + 1;
    return {l.ox + x0, l.oy + y * l.ph / height, x1 - x0, 1};
}

} // namespace platform
