// The browser backend's screen: the page's canvas. Every keyboard poll
// copies the pixels that changed to the canvas and then waits for the
// browser's next animation frame. The program's loop stays a plain loop:
// Asyncify unwinds it to the browser at that wait, once per displayed
// frame, and rewinds it when the frame comes. canvas.js is the page side.
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"

#include <cstdint>

extern "C" {
int gravdemo_canvas_open();
void gravdemo_canvas_show(const std::uint32_t* rgba, const std::int32_t* list, int n);
void gravdemo_canvas_wait();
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
    if (code != 0) {
        set_failure("No canvas", "the page has no canvas with a 2D context to draw on");
        return code;
    }
    open = true;
    return 0;
}

void close_window()
{
    if (!open)
        return;
    open = false;
    gravdemo_canvas_close();
}

bool show_screen()
{
    if (!open)
        return false;
    const std::int32_t* list;
    const int n = take_changes(&list);
    const std::uint8_t* p = screen_pixels();
    if (n < 0) {
        for (int i = 0; i < width * height; ++i)
            rgba[i] = rgba_of(palette_rgb[p[i]]);
    } else {
        for (int i = 0; i < n; ++i)
            rgba[list[i]] = rgba_of(palette_rgb[p[list[i]]]);
    }
    gravdemo_canvas_show(rgba, list, n);
    gravdemo_canvas_wait();
    return window_hit();
}

bool window_hit()
{
    return open && gravdemo_canvas_hit() != 0;
}

} // namespace platform
