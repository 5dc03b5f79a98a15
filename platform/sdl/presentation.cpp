// The screen in the window. It draws into SDL's window surface, in the
// palette's colours, and pushes only the pixels that changed since the last
// drawing. A window of at least 640 x 480 shows the screen at the largest
// whole scale that fits; a smaller one shows all of it scaled down, with the
// aspect kept. Either way the picture is centred on black bars and nothing
// is drawn or pushed outside the window's surface. A window surface has no
// vsync, so the frames are paced here: 60 a second, the refresh of the
// original's 640 x 480 mode, whatever the display's own refresh, so a run
// keeps its timeline on a 120 or 144 Hz display too, and each frame is
// shown at the display's next refresh. The wait ends early for a key, so a
// key ends the run at once.
#include "../backend.h"
#include "../host.h"
#include "../palette.h"
#include "../screen.h"
#include "internal.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint64_t frames_per_second = 60;

bool redraw_all;
bool paced;
std::uint64_t frame_period; // performance-counter ticks per paced frame
std::uint64_t deadline;     // when the paced loop may draw again
std::uint64_t refresh;      // ticks per display refresh, for unpaced frames
std::uint64_t last_drawn;

// scale is the whole scale, or 0 when the window is smaller than the screen
// and the picture, pw x ph window pixels, is the screen scaled down.
struct Layout {
    SDL_Surface* surface;
    int scale, ox, oy, pw, ph;
    std::uint32_t colour[16];
};
Layout layout;

void place(int w, int h)
{
    layout.scale = SDL_min(w / width, h / height);
    if (layout.scale >= 1) {
        layout.pw = width * layout.scale;
        layout.ph = height * layout.scale;
    } else if (w * height <= h * width) {
        layout.pw = w;
        layout.ph = SDL_max(1, w * height / width);
    } else {
        layout.pw = SDL_max(1, h * width / height);
        layout.ph = h;
    }
    layout.ox = (w - layout.pw) / 2;
    layout.oy = (h - layout.ph) / 2;
}

std::uint64_t refresh_period()
{
    SDL_DisplayMode mode;
    int hz = 60;
    const int display = SDL_GetWindowDisplayIndex(sdl_window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(hz);
}

// A run of screen pixels in one row, as the window shows it. Scaled down,
// several screen pixels share a window pixel, and a lit one is drawn over
// the background, so no body disappears.
SDL_Rect fill(int x, int y, int run, std::uint8_t c)
{
    SDL_Rect r;
    if (layout.scale >= 1) {
        r = {layout.ox + x * layout.scale, layout.oy + y * layout.scale,
             run * layout.scale, layout.scale};
    } else {
        const int x0 = x * layout.pw / width, x1 = ((x + run - 1) * layout.pw / width) + 1;
        r = {layout.ox + x0, layout.oy + y * layout.ph / height, x1 - x0, 1};
    }
    SDL_FillRect(layout.surface, &r, layout.colour[c]);
    return r;
}

// Pushes the whole surface. Its own size, not the window's: right after a
// resize the window may be larger than the surface still in use.
void push_all()
{
    const SDL_Rect all{0, 0, layout.surface->w, layout.surface->h};
    SDL_UpdateWindowSurfaceRects(sdl_window(), &all, 1);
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
    push_all();
}

// Sleeps until the deadline, answering the window's events at each
// wakeup; true as soon as a key has come in the window or on standard
// input. An ending signal ends the wait too, for the keyboard poll to act.
bool wait_until(std::uint64_t deadline)
{
    while (sleep_until(deadline)) {
        if (caught_signal() != 0)
            return false;
        if (window_hit() || stdin_byte_waiting())
            return true;
    }
    return false;
}

// Draws, then waits out the rest of the frame. After a stall
// it starts afresh instead of racing to catch up.
bool draw_paced()
{
    draw_changes();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (deadline < now)
        deadline = now;
    const bool key = wait_until(deadline);
    deadline += frame_period;
    return key;
}

// Unpaced frames run as fast as they are computed; the window is still
// drawn at most once per refresh interval.
void draw_unpaced()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now - last_drawn < refresh)
        return;
    last_drawn = now;
    draw_changes();
}

} // namespace

int take_surface()
{
    SDL_Surface* s = SDL_GetWindowSurface(sdl_window());
    if (!s)
        return -1;
    layout.surface = s;
    place(s->w, s->h);
    for (int c = 0; c < 16; ++c)
        layout.colour[c] = SDL_MapRGB(s->format, (palette_rgb[c] >> 16) & 0xFF,
                                      (palette_rgb[c] >> 8) & 0xFF, palette_rgb[c] & 0xFF);
    return layout.scale;
}

// The screen's changes, or all of it when the window asked or the changes
// were too many to list.
void draw_changes()
{
    const std::int32_t* list;
    const int n = take_changes(&list);
    // Scaled down, an erased pixel may share its window pixel with a lit
    // one: the small picture is drawn whole.
    if (redraw_all || n < 0 || (n > 0 && layout.scale == 0)) {
        redraw_all = take_surface() < 0;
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

bool start_presentation()
{
    if (take_surface() < 0)
        return false;
    paced = std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0 &&
            SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
    frame_period = SDL_GetPerformanceFrequency() / frames_per_second;
    refresh = refresh_period();
    deadline = 0;
    last_drawn = SDL_GetPerformanceCounter() - refresh;
    redraw_all = true;
    watch_display();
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

bool show_screen()
{
    if (!sdl_window())
        return false;
    if (paced)
        return draw_paced();
    draw_unpaced();
    return false;
}

} // namespace platform
