// The browser backend's screen: the page's canvas, 640 x 480 pixels that
// the page scales. Filled rectangles go to a copy of the canvas in the
// canvas's own colours, and pushed ones are copied from it to the canvas,
// gathered into a few bands of rows (bands.h).
// The program's loop stays a plain loop: Asyncify unwinds it to the
// browser at the wait for the next frame, once per displayed frame, and
// rewinds it when the frame comes. canvas.js is the page side.
#include "bands.h"
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"

#include <emscripten.h>

#include <cstdint>

extern "C" {
int gravdemo_canvas_open();
void gravdemo_canvas_show(const std::uint32_t* rgba, const platform::rect* rects, int n);
int gravdemo_canvas_wait(double due);
int gravdemo_canvas_hit();
void gravdemo_canvas_close();
}

namespace platform {
namespace {

// A palette colour as the canvas keeps it in memory: R, G, B, A.
constexpr std::uint32_t rgba_of(std::uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// The screen in the canvas's colours, which the page copies from.
std::uint32_t rgba[height * width];
bool open;

} // namespace

int open_window()
{
    const int code = gravdemo_canvas_open();
    if (code != opened) {
        set_failure("No canvas", "the page has no canvas with a 2D context to draw on");
        return code;
    }
    open = true;
    return opened;
}

void close_window()
{
    if (!open)
        return;
    open = false;
    gravdemo_canvas_close();
}

// The browser shows every animation frame it gives; the pace is kept by
// the wait, whatever the display's refresh.
bool frames_paced()
{
    return true;
}

int refresh_rate()
{
    return 0;
}

bool take_surface(int* w, int* h)
{
    *w = width;
    *h = height;
    return open;
}

void fill(const rect& r, int c)
{
    const std::uint32_t v = rgba_of(palette_rgb[c]);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            rgba[y * width + x] = v;
}

void push(const rect* r, int n)
{
    static rect bands[max_bands];
    gravdemo_canvas_show(rgba, bands, gather(r, n, bands));
}

bool window_hit()
{
    return open && gravdemo_canvas_hit() != 0;
}

// In microseconds of the page's clock, performance.now().
std::uint64_t ticks()
{
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

std::uint64_t ticks_per_second()
{
    return 1'000'000;
}

bool wait_until(std::uint64_t tick)
{
    return open && gravdemo_canvas_wait(static_cast<double>(tick) / 1000.0) != 0;
}

} // namespace platform
