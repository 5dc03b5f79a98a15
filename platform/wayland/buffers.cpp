// The window's pixels. The whole picture is kept in memory (the canvas),
// where the presentation fills it; each push copies what changed into a
// shared-memory buffer the compositor is not reading, brings that buffer
// up to date with what it missed while the other was shown, and commits it
// with damage for the changed rectangles only. Two buffers take turns; a
// third is made only when the compositor holds both. While it holds every
// one, or its connection takes no more requests, the changes wait and are
// shown together once it lets go.
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"
#include "internal.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::wayland {
namespace {

constexpr int max_buffers = 3;
// Each damage rectangle is a request of 24 bytes: a frame's (126 for 63
// bodies) fits in the client library's 4 KiB queue with room to spare, and
// more than these are sent as the rectangle around them.
constexpr int max_damage = 128;
constexpr int max_stale = 512;

struct rects {
    rect r[max_stale];
    int n;
    bool all;

    void add(const rect& x, int cap)
    {
        if (!all && n < cap)
            r[n++] = x;
        else
            all = true;
    }
    void clear()
    {
        n = 0;
        all = false;
    }
};

struct buffer {
    wl_buffer* b;
    std::uint32_t* px;
    std::size_t bytes;
    bool busy;   // the compositor may still read it
    rects stale; // where it differs from the canvas
};

std::uint32_t* canvas;
int cw, ch;
std::size_t canvas_bytes;
buffer buffers[max_buffers];
int n_buffers;
rects unshown; // changed since the last commit

void released(void* data, wl_buffer*)
{
    static_cast<buffer*>(data)->busy = false;
}
const wl_buffer_listener buffer_listener{released};

std::uint32_t* map(std::size_t bytes, int fd)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, fd < 0 ? MAP_PRIVATE | MAP_ANONYMOUS : MAP_SHARED,
                   fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(p);
}

void free_buffer(buffer& b)
{
    drop(b.b, wl_buffer_destroy);
    if (b.px)
        munmap(b.px, b.bytes);
    b.px = nullptr;
}

void free_all()
{
    for (int i = 0; i < n_buffers; ++i)
        free_buffer(buffers[i]);
    n_buffers = 0;
    if (canvas)
        munmap(canvas, canvas_bytes);
    canvas = nullptr;
    cw = ch = 0;
}

// A buffer of the canvas's size, in a memory file shared with the
// compositor; its pixels are all stale until first brought up to date.
buffer* new_buffer()
{
    buffer& b = buffers[n_buffers];
    b = {};
    b.bytes = canvas_bytes;
    const int fd = memfd_create("gravdemo-window", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (ftruncate(fd, static_cast<off_t>(b.bytes)) == 0 && (b.px = map(b.bytes, fd))) {
        wl_shm_pool* pool = wl_shm_create_pool(shm(), fd, static_cast<std::int32_t>(b.bytes));
        b.b = wl_shm_pool_create_buffer(pool, 0, cw, ch, cw * 4, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        wl_buffer_add_listener(b.b, &buffer_listener, &b);
    }
    close(fd);
    if (!b.b) {
        free_buffer(b);
        return nullptr;
    }
    b.stale.all = true;
    ++n_buffers;
    return &b;
}

buffer* idle_buffer()
{
    for (int i = 0; i < n_buffers; ++i)
        if (!buffers[i].busy)
            return &buffers[i];
    return n_buffers < max_buffers ? new_buffer() : nullptr;
}

void copy(buffer& b, const rect& r)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(b.px + y * cw + r.x, canvas + y * cw + r.x, static_cast<std::size_t>(r.w) * 4);
}

void bring_up_to_date(buffer& b)
{
    if (b.stale.all)
        std::memcpy(b.px, canvas, canvas_bytes);
    else
        for (int i = 0; i < b.stale.n; ++i)
            copy(b, b.stale.r[i]);
    b.stale.clear();
}

void damage()
{
    wl_surface* s = window_surface();
    if (unshown.all) {
        wl_surface_damage_buffer(s, 0, 0, cw, ch);
        return;
    }
    if (unshown.n <= max_damage) {
        for (int i = 0; i < unshown.n; ++i)
            wl_surface_damage_buffer(s, unshown.r[i].x, unshown.r[i].y, unshown.r[i].w, unshown.r[i].h);
        return;
    }
    int x0 = cw, y0 = ch, x1 = 0, y1 = 0;
    for (int i = 0; i < unshown.n; ++i) {
        const rect& r = unshown.r[i];
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    wl_surface_damage_buffer(s, x0, y0, x1 - x0, y1 - y0);
}

} // namespace

// A new size or scale gives a new canvas and new buffers; the presentation
// then fills the whole canvas.
bool take_surface(int* w, int* h)
{
    int pw, ph;
    if (!window_surface() || !apply_configure(&pw, &ph))
        return false;
    if (pw != cw || ph != ch) {
        free_all();
        unshown.clear();
        canvas_bytes = static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4;
        canvas = map(canvas_bytes, -1);
        if (!canvas)
            return false;
        cw = pw;
        ch = ph;
    }
    *w = cw;
    *h = ch;
    return true;
}

void fill(const rect& r, int c)
{
    const std::uint32_t colour = palette_rgb[c];
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(canvas + y * cw + r.x, r.w, colour);
}

void push(const rect* r, int n)
{
    for (int i = 0; i < n; ++i) {
        unshown.add(r[i], max_stale);
        for (int k = 0; k < n_buffers; ++k)
            buffers[k].stale.add(r[i], max_stale);
    }
    show_pending();
}

void show_pending()
{
    if ((unshown.n == 0 && !unshown.all) || !canvas || sending_blocked())
        return;
    buffer* b = idle_buffer();
    if (!b)
        return;
    bring_up_to_date(*b);
    wl_surface* s = window_surface();
    ack_configure();
    wl_surface_attach(s, b->b, 0, 0);
    damage();
    wl_surface_commit(s);
    b->busy = true;
    unshown.clear();
    send_queued();
}

void drop_buffers()
{
    free_all();
    unshown.clear();
}

} // namespace platform::wayland
