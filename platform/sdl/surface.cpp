// The window's pixels: SDL's window surface, filled in the palette's
// colours and pushed to the window rectangle by rectangle. A window surface
// has no vsync, so the shared presentation paces the frames (wait.cpp
// gives it the time and the wait); SDL_RENDER_VSYNC=0 asks for frames as
// fast as they come, and on the invisible dummy driver nobody watches.
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"
#include "internal.h"

#include <cstring>

namespace platform {
namespace {

SDL_Surface* surface;
std::uint32_t colour[16];

} // namespace

bool open_surface()
{
    SDL_Surface* s = SDL_GetWindowSurface(sdl_window());
    if (!s)
        return false;
    surface = s;
    for (int c = 0; c < 16; ++c)
        colour[c] = SDL_MapRGB(s->format, (palette_rgb[c] >> 16) & 0xFF,
                               (palette_rgb[c] >> 8) & 0xFF, palette_rgb[c] & 0xFF);
    return true;
}

void close_surface()
{
    surface = nullptr;
}

// After a resize SDL gives a new surface, of the window's new size.
bool take_surface(int* w, int* h)
{
    if (!sdl_window() || !open_surface())
        return false;
    *w = surface->w;
    *h = surface->h;
    return true;
}

void fill(const rect& r, int c)
{
    const SDL_Rect s{r.x, r.y, r.w, r.h};
    SDL_FillRect(surface, &s, colour[c]);
}

void push(const rect* r, int n)
{
    static SDL_Rect rects[max_changes];
    for (int i = 0; i < n; ++i)
        rects[i] = {r[i].x, r[i].y, r[i].w, r[i].h};
    SDL_UpdateWindowSurfaceRects(sdl_window(), rects, n);
}

bool frames_paced()
{
    return std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0 &&
           SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE);
}

int refresh_rate()
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl_window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        return mode.refresh_rate;
    return 0;
}

} // namespace platform
