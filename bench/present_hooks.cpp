// The benchmarks' hooks into the presentation (present_hooks.h), built
// into the benchmarks only, not the program.
#include "present_hooks.h"

#include "../platform/backend.h"
#include "../platform/presentation.h"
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
    int w, h;
    return take_surface(&w, &h) && place(w, h).scale == s;
}

} // namespace platform
