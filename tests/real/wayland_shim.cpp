// Preloaded (LD_PRELOAD) by the Wayland tests between a program and the
// Wayland client library. In gravdemo, with GRAVDEMO_SHIM_PRESENTS=FILE,
// it counts the pictures sent to the compositor (the client library's
// sends: the backend sends once a picture is committed, and otherwise only
// a rare answer) and writes at exit, to FILE,
// "COUNT FIRST LAST GAP", as display_shim does for SDL, with the longest
// time between two pictures. In wtype, with
// GRAVDEMO_SHIM_KEY_SENT=FILE, it writes to FILE the monotonic clock, in
// nanoseconds, when the key typed after wtype's pause (-s) goes to the
// compositor: at the first roundtrip after that pause.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

double now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

long presents;
double first_ns, last_ns, gap_ns;
bool paused; // wtype has just waited out its pause

void write_to(const char* variable, const char* format, double a, double b = 0, double c = 0,
              double d = 0)
{
    const char* path = std::getenv(variable);
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, format, a, b, c, d);
        std::fclose(f);
    }
}

struct Report {
    ~Report()
    {
        if (presents > 0)
            write_to("GRAVDEMO_SHIM_PRESENTS", "%.0f %.0f %.0f %.0f\n", double(presents), first_ns,
                     last_ns, gap_ns);
    }
} report;

} // namespace

extern "C" ssize_t sendmsg(int fd, const msghdr* m, int flags)
{
    static const auto f = real<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
    const double now = now_ns();
    if (presents++ == 0)
        first_ns = now;
    else if (now - last_ns > gap_ns)
        gap_ns = now - last_ns;
    last_ns = now;
    return f(fd, m, flags);
}

extern "C" int usleep(useconds_t us)
{
    static const auto f = real<int (*)(useconds_t)>("usleep");
    const int r = f(us);
    paused = us >= 100'000;
    return r;
}

extern "C" int wl_display_roundtrip(wl_display* d)
{
    static const auto f = real<int (*)(wl_display*)>("wl_display_roundtrip");
    if (paused) {
        paused = false;
        write_to("GRAVDEMO_SHIM_KEY_SENT", "%.0f\n", now_ns());
    }
    return f(d);
}
