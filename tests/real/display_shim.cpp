// Preloaded into gravdemo by the pacing and flood tests (LD_PRELOAD),
// between the program and SDL. With GRAVDEMO_SHIM_REFRESH=HZ the display
// reports that refresh rate, as a 120 or 144 Hz display does, where Xvfb
// reports none.
// With GRAVDEMO_SHIM_PRESENTS=FILE it counts the window's presentations
// (one per frame that changed the screen) and writes at exit, to FILE,
// "COUNT FIRST LAST GAP": how many, the monotonic clock at the first and
// the last, and the longest time the window went without a new one, from
// the first to the window's closing, in nanoseconds. A run held until its
// end draws no frame after the hold began: the time from the last frame to
// the closing counts.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long presents;
double first_ns, last_ns, gap_ns;

double now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// The time since the last frame, at a frame or at the window's closing.
void end_gap(double now)
{
    if (presents > 0 && now - last_ns > gap_ns)
        gap_ns = now - last_ns;
}

struct Report {
    ~Report()
    {
        const char* path = std::getenv("GRAVDEMO_SHIM_PRESENTS");
        if (!path)
            return;
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%ld %.0f %.0f %.0f\n", presents, first_ns, last_ns, gap_ns);
            std::fclose(f);
        }
    }
} report;

} // namespace

extern "C" int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode)
{
    static const auto f = real<int (*)(int, SDL_DisplayMode*)>("SDL_GetCurrentDisplayMode");
    const int result = f(display, mode);
    if (const char* hz = std::getenv("GRAVDEMO_SHIM_REFRESH"); hz && result == 0)
        mode->refresh_rate = std::atoi(hz);
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n)
{
    static const auto f =
        real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const double now = now_ns();
    end_gap(now);
    if (presents++ == 0)
        first_ns = now;
    last_ns = now;
    return f(w, rects, n);
}

extern "C" void SDL_DestroyWindow(SDL_Window* w)
{
    static const auto f = real<void (*)(SDL_Window*)>("SDL_DestroyWindow");
    end_gap(now_ns());
    f(w);
}
