// The benchmarks' hooks into the SDL backend's presentation
// (present_hooks.h), built into the benchmarks only, not the program.
#include "present_hooks.h"

#include "../platform/screen.h"
#include "../platform/sdl/internal.h"

namespace platform {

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
    ask_full_redraw();
    return take_surface() == s;
}

} // namespace platform
