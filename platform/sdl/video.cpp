// Starting SDL's video: the hints the program runs with, and the choice of
// driver. A screen nobody can see is not an open screen, so SDL's invisible
// drivers are taken only when asked for by name.
#include "../backend.h"
#include "internal.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

bool requested_by_name(const char* driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked)
        return false;
    const std::string list = asked;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool headless(const char* driver)
{
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// With no runtime directory and no absolute display name, the Wayland client
// library can reach no compositor and says so on standard error when SDL
// tries it; SDL is then given its other drivers, in its own order.
void skip_unreachable_wayland()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("XDG_RUNTIME_DIR") ||
        std::getenv("WAYLAND_SOCKET") || (name && name[0] == '/'))
        return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* d = SDL_GetVideoDriver(i);
        if (std::strcmp(d, "wayland") == 0)
            continue;
        if (!others.empty())
            others += ',';
        others += d;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

} // namespace

int start_video()
{
    // Interrupts keep their default handling; SDL would make them quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The native window framebuffer: SDL's default goes through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    skip_unreachable_wayland();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        set_failure("Cannot start video", SDL_GetError());
        return -2;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (headless(driver) && !requested_by_name(driver)) {
        SDL_SetError("SDL reached none and fell back to its invisible '%s' video driver "
                     "(SDL_VIDEODRIVER=%s runs without a display)", driver, driver);
        set_failure("No display", SDL_GetError());
        SDL_Quit();
        return -3;
    }
    return 0;
}

} // namespace platform

#ifdef __SANITIZE_ADDRESS__
// In a sanitized build: on the X11 driver SDL_Init connects to D-Bus, and a
// read buffer of libdbus's is left unreachable at exit. That is SDL's, not
// ours, and nothing else is let through. Built into the program, the rule
// holds wherever it runs, whatever its environment.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif
