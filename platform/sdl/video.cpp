// Starting SDL's video: the hints the program runs with, and the choice of
// driver. A screen nobody can see is not an open screen, so SDL's invisible
// drivers are taken only when asked for by name. Nothing here allocates: a
// start under a tight memory limit fails with SDL's reason, not an exception.
#include "../backend.h"
#include "../posix/posix.h"
#include "internal.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// True when the comma-separated list names the driver (any case).
bool listed(const char* list, const char* driver)
{
    const std::size_t n = std::strlen(driver);
    for (const char* p = list; *p;) {
        const char* end = std::strchr(p, ',');
        const std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (len == n && SDL_strncasecmp(p, driver, n) == 0)
            return true;
        if (!end)
            break;
        p = end + 1;
    }
    return false;
}

bool requested_by_name(const char* driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && listed(asked, driver);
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
    char others[256] = "";
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* d = SDL_GetVideoDriver(i);
        if (std::strcmp(d, "wayland") == 0)
            continue;
        if (others[0])
            SDL_strlcat(others, ",", sizeof others);
        SDL_strlcat(others, d, sizeof others);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others);
}

// The displays SDL looked for, as the environment names them.
void tried(char* text, std::size_t size)
{
    const char* x = std::getenv("DISPLAY");
    SDL_snprintf(text, size, x ? "DISPLAY=%s" : "DISPLAY unset", x);
    const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (drivers && !listed(drivers, "wayland"))
        return;
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const std::size_t n = std::strlen(text);
    SDL_snprintf(text + n, size - n, w ? ", WAYLAND_DISPLAY=%s" : ", WAYLAND_DISPLAY unset", w);
}

// Where an X server answered and refused, its refusal is the reason.
void report_no_display(const char* driver)
{
    char refusal[256];
    char reason[512];
    if (x_server_refused(refusal, sizeof refusal)) {
        SDL_snprintf(reason, sizeof reason, "the X server at DISPLAY=%s refused the connection: %s",
                     std::getenv("DISPLAY"), refusal);
        SDL_Quit();
        forget_start_output();
        fail_start("Display refused", reason);
        return;
    }
    char names[256];
    tried(names, sizeof names);
    SDL_snprintf(reason, sizeof reason,
                 "SDL reached none (%s) and fell back to its invisible '%s' video driver "
                 "(SDL_VIDEODRIVER=%s runs without a display)", names, driver, driver);
    SDL_Quit();
    fail_start("No display", reason);
}

} // namespace

int start_video(bool through_renderer)
{
    // Interrupts keep their default handling; SDL would make them quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The native window framebuffer, unless it cannot draw on this display:
    // SDL's other framebuffer goes through a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, through_renderer ? "1" : "0");
    // SDL prefers a direct-colour visual, for gamma ramps the program never
    // sets, and at 16 bits a pixel its colour table there is one step off:
    // black shows as #080008. A true-colour visual shows the palette as
    // mapped. Read from the environment only; a user's choice stands.
    setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
    skip_unreachable_wayland();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fail_start("Cannot start video", SDL_GetError());
        return no_video;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (headless(driver) && !requested_by_name(driver)) {
        report_no_display(driver);
        return no_display;
    }
    return opened;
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
