// The window that shows the screen. It draws into SDL's window surface, the
// cheapest path SDL has to the display, and pushes only the pixels that
// changed since the last presentation. A window surface has no vsync, so
// the frames are paced here to the display's refresh.
#include "../backend.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace platform {
namespace {

// The 16-colour VGA palette.
constexpr std::uint32_t palette_rgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

SDL_Window* window;
bool hit;
bool redraw_all;
bool paced;
std::uint64_t period;   // performance-counter ticks per refresh
std::uint64_t deadline; // when the paced loop may present again
std::uint64_t last_present;

struct Layout {
    SDL_Surface* surface;
    int scale, ox, oy;
    std::uint32_t colour[16];
};
Layout layout;

// The largest whole multiple of 640 x 480 that leaves room for the window's
// decorations on the desktop's usable area.
int opening_scale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    int s = 1;
    while (width * (s + 1) * 10 <= usable.w * 9 && height * (s + 1) * 10 <= usable.h * 9)
        ++s;
    return s;
}

std::uint64_t refresh_period()
{
    SDL_DisplayMode mode;
    int hz = 60;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(hz);
}

bool fetch_surface()
{
    SDL_Surface* s = SDL_GetWindowSurface(window);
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
    SDL_UpdateWindowSurface(window);
}

void present()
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
    SDL_UpdateWindowSurfaceRects(window, rects, n);
}

bool modifier(SDL_Keycode k)
{
    switch (k) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
    case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

void window_event(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        hit = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED:
        redraw_all = true;
        break;
    default:
        break;
    }
}

void pump()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            hit = true;
        else if (e.type == SDL_KEYDOWN && !modifier(e.key.keysym.sym))
            hit = true;
        else if (e.type == SDL_WINDOWEVENT)
            window_event(e.window);
    }
}

void sleep_ticks(std::uint64_t ticks)
{
    const auto ns = ticks * 1'000'000'000ull / SDL_GetPerformanceFrequency();
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

// Presents, then sleeps out the rest of the refresh interval. After a stall
// it starts afresh instead of racing to catch up.
void present_paced()
{
    present();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (deadline < now)
        deadline = now;
    sleep_ticks(deadline - now);
    deadline += period;
}

// Unpaced frames run as fast as they are computed; the window still gets
// at most one presentation per refresh interval.
void present_unpaced()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now - last_present < period)
        return;
    last_present = now;
    present();
}

int fail(int code, const char* what)
{
    set_failure(what, SDL_GetError());
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
    return code;
}

} // namespace

int open_window()
{
    if (const int code = start_video())
        return code;
    const char* driver = SDL_GetCurrentVideoDriver();
    const int s = opening_scale();
    window = SDL_CreateWindow("gravdemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width * s, height * s,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return fail(-4, "Cannot open the window");
    SDL_SetWindowMinimumSize(window, width, height);
    if (!fetch_surface())
        return fail(-5, "Cannot draw into the window");
    paced = std::strcmp(driver, "dummy") != 0 && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
    period = refresh_period();
    deadline = 0;
    last_present = SDL_GetPerformanceCounter() - period;
    hit = false;
    redraw_all = true;
    return 0;
}

void close_window()
{
    if (!window)
        return;
    SDL_DestroyWindow(window);
    window = nullptr;
    layout.surface = nullptr;
    SDL_Quit();
}

void present_now()
{
    if (window)
        present();
}

bool set_scale(int s)
{
    if (!window)
        return false;
    SDL_SetWindowSize(window, width * s, height * s);
    redraw_all = true;
    return fetch_surface() && layout.scale == s;
}

bool poll_window()
{
    if (!window)
        return false;
    pump();
    if (paced)
        present_paced();
    else
        present_unpaced();
    return hit;
}

} // namespace platform
