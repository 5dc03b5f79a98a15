// The screen in the window. It draws into SDL's window surface, the cheapest
// path SDL has to the display, in the palette's colours at the largest whole
// scale that fits, and pushes only the pixels that changed since the last
// drawing. A window surface has no vsync, so the frames are paced here to
// the display's refresh.
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"
#include "bench_hooks.h"
#include "internal.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace platform {
namespace {

bool redraw_all;
bool paced;
std::uint64_t period;   // performance-counter ticks per refresh
std::uint64_t deadline; // when the paced loop may draw again
std::uint64_t last_drawn;

struct Layout {
    SDL_Surface* surface;
    int scale, ox, oy;
    std::uint32_t colour[16];
};
Layout layout;

std::uint64_t refresh_period()
{
    SDL_DisplayMode mode;
    int hz = 60;
    const int display = SDL_GetWindowDisplayIndex(sdl_window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(hz);
}

bool fetch_surface()
{
    SDL_Surface* s = SDL_GetWindowSurface(sdl_window());
    if (!s)
        return false;
    layout.surface = s;
    layout.scale = SDL_max(1, SDL_min(s->w / width, s->h / height));
    layout.ox = (s->w - width * layout.scale) / 2;
    layout.oy = (s->h - height * layout.scale) / 2;
    for (int c = 0; c < 16; ++c)
        layout.colour[c] = SDL_MapRGB(s->format, (palette_rgb[c] >> 16) & 0xFF,
                                      (palette_rgb[c] >> 8) & 0xFF, palette_rgb[c] & 0xFF);
    return true;
}

SDL_Rect fill(int x, int y, int run, std::uint8_t c)
{
    SDL_Rect r{layout.ox + x * layout.scale, layout.oy + y * layout.scale,
               run * layout.scale, layout.scale};
    SDL_FillRect(layout.surface, &r, layout.colour[c]);
    return r;
}

// The whole window: black bars around the screen, each row as runs of one colour.
void draw_all()
{
    SDL_FillRect(layout.surface, nullptr, layout.colour[0]);
    // At most 63 pixels are lit, so nearly every row is blank; one memcmp
    // per row finds those instead of a scan pixel by pixel.
    static const std::uint8_t blank[width] = {};
    const std::uint8_t* p = screen_pixels();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = p + y * width;
        if (std::memcmp(row, blank, width) == 0)
            continue;
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && row[x + run] == row[x])
                ++run;
            if (row[x] != 0)
                fill(x, y, run, row[x]);
            x += run;
        }
    }
    SDL_UpdateWindowSurface(sdl_window());
}

// The screen's changes, or all of it when the window asked or the changes
// were too many to list.
void draw_changes()
{
    const std::int32_t* list;
    const int n = take_changes(&list);
    if (redraw_all || n < 0) {
        redraw_all = !fetch_surface();
        if (!redraw_all)
            draw_all();
        return;
    }
    if (n == 0 || !layout.surface)
        return;
    static SDL_Rect rects[max_changes];
    for (int i = 0; i < n; ++i)
        rects[i] = fill(list[i] % width, list[i] / width, 1, screen_pixels()[list[i]]);
    SDL_UpdateWindowSurfaceRects(sdl_window(), rects, n);
}

void sleep_ticks(std::uint64_t ticks)
{
    const auto ns = ticks * 1'000'000'000ull / SDL_GetPerformanceFrequency();
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

// Draws, then sleeps out the rest of the refresh interval. After a stall
// it starts afresh instead of racing to catch up.
void draw_paced()
{
    draw_changes();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (deadline < now)
        deadline = now;
    sleep_ticks(deadline - now);
    deadline += period;
}

// Unpaced frames run as fast as they are computed; the window is still
// drawn at most once per refresh interval.
void draw_unpaced()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now - last_drawn < period)
        return;
    last_drawn = now;
    draw_changes();
}

} // namespace

bool start_presentation()
{
    if (!fetch_surface())
        return false;
    paced = std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0 &&
            SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
    period = refresh_period();
    deadline = 0;
    last_drawn = SDL_GetPerformanceCounter() - period;
    redraw_all = true;
    return true;
}

void stop_presentation()
{
    layout.surface = nullptr;
}

void ask_full_redraw()
{
    redraw_all = true;
}

void show_screen()
{
    if (!sdl_window())
        return;
    answer_events();
    if (paced)
        draw_paced();
    else
        draw_unpaced();
}

void present_now()
{
    if (sdl_window())
        draw_changes();
}

bool set_scale(int s)
{
    if (!sdl_window())
        return false;
    SDL_SetWindowSize(sdl_window(), width * s, height * s);
    redraw_all = true;
    return fetch_surface() && layout.scale == s;
}

} // namespace platform
