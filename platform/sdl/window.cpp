// The window's life: SDL's video started, the window created at the largest
// whole multiple of the screen that fits the desktop, and both let go again.
#include "../backend.h"
#include "../palette.h"
#include "../posix/posix.h"
#include "../screen.h"
#include "icon.h"
#include "internal.h"

namespace platform {
namespace {

SDL_Window* window;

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

// The window manager shows the desktop's icon for the window too. Without
// it the window still works, so a failure here is not one of opening.
void set_icon()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon_size, icon_size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return;
    for (int r = 0; r < icon_size; ++r) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + r * s->pitch);
        for (int c = 0; c < icon_size; ++c) {
            const char d = icon_rows[r][c];
            row[c] = 0xFF000000 | palette_rgb[d <= '9' ? d - '0' : d - 'A' + 10];
        }
    }
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// The window, if there is one, and SDL's video.
void let_go()
{
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    release_lost_window();
    close_surface();
    SDL_Quit();
}

// SDL is let go first: what it held would be counted as short.
int fail(int code, const char* what)
{
    char reason[256];
    SDL_strlcpy(reason, SDL_GetError(), sizeof reason);
    let_go();
    fail_start(what, reason);
    return code;
}

int open_through(bool renderer)
{
    if (const int code = start_video(renderer))
        return code;
    const int s = opening_scale();
    window = SDL_CreateWindow("gravdemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width * s, height * s,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return fail(no_window, "Cannot open the window");
    set_icon();
    if (!open_surface())
        return fail(no_surface, "Cannot draw into the window");
    watch_display();
    clear_hits();
    catch_lost_window();
    return opened;
}

} // namespace

SDL_Window* sdl_window()
{
    return window;
}

// The display's own pixels have no format SDL's window surface knows on
// some displays (30 bits a pixel, for one); SDL's framebuffer through a
// renderer then draws there, converting the colours, in the same window
// surface, so the rest of the program does not know which one it has.
int open_window()
{
    guard_start();
    int code = open_through(false);
    if (code == no_surface)
        code = open_through(true);
    start_done(code == opened);
    return code;
}

void close_window()
{
    if (window)
        let_go();
}

} // namespace platform
