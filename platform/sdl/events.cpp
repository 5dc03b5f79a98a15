// The window's events: a key or a close request ends the run, and what
// uncovers or resizes the window asks for a full redraw.
#include "../backend.h"
#include "../presentation.h"
#include "internal.h"

namespace platform::sdl {
namespace {

bool hit;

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
        ask_full_redraw();
        break;
    default:
        break;
    }
}

// SDL_PollEvent would read the display again for every event it returns:
// the display is read once, then SDL's queue emptied.
void answer_events()
{
    pass_held_events();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (e.type == SDL_QUIT)
            hit = true;
        else if (e.type == SDL_KEYDOWN && !modifier(e.key.keysym.sym))
            hit = true;
        else if (e.type == SDL_WINDOWEVENT)
            window_event(e.window);
    }
}

} // namespace

void clear_hits()
{
    hit = false;
}

void window_lost()
{
    hit = true;
}

bool window_hit()
{
    if (!sdl_window())
        return false;
    answer_events();
    return hit;
}

} // namespace platform::sdl
