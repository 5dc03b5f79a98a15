// The window's life: SDL's video started, the window created at the largest
// whole multiple of the screen that fits the desktop, and both let go again.
#include "../backend.h"
#include "../screen.h"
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

SDL_Window* sdl_window()
{
    return window;
}

int open_window()
{
    if (const int code = start_video())
        return code;
    const int s = opening_scale();
    window = SDL_CreateWindow("gravdemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width * s, height * s,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return fail(-4, "Cannot open the window");
    SDL_SetWindowMinimumSize(window, width, height);
    if (!start_presentation())
        return fail(-5, "Cannot draw into the window");
    clear_hits();
    return 0;
}

void close_window()
{
    if (!window)
        return;
    SDL_DestroyWindow(window);
    window = nullptr;
    stop_presentation();
    SDL_Quit();
}

} // namespace platform
