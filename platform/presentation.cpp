// The frames' pace and the drawing of the screen (presentation.h), over
// what every backend provides (backend.h): a surface to fill and show, the
// time and a wait that ends early for input.
#include "presentation.h"
#include "backend.h"
#include "host.h"
#include "screen.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint64_t frames_per_second = 60;

bool showing;
bool redraw_all;
bool surface_taken; // where holds the layout of the surface last taken
layout where;
bool paced;
std::uint64_t frame_period; // ticks per paced frame
std::uint64_t deadline;     // when the paced loop may draw again
std::uint64_t refresh;      // ticks per display refresh, for unpaced frames
std::uint64_t last_drawn;

// The whole window: black bars around the screen, each row as runs of one
// colour. False when the backend gives no surface.
bool draw_all()
{
    int w, h;
    if (!take_surface(&w, &h))
        return false;
    where = place(w, h);
    surface_taken = true;
    const rect all{0, 0, w, h};
    fill(all, 0);
    // At most 63 pixels are lit, so nearly every row is blank; one memcmp
    // per row finds those instead of a scan pixel by pixel.
    static const std::uint8_t blank[width] = {};
    const std::uint8_t* p = screen_pixels();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = p + y * width;
        if (std::memcmp(row, blank, width) == 0)
            continue;
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && row[x + run] == row[x])
                ++run;
            // Scaled down, a lit pixel is drawn over the background that
            // shares its window pixel, so no body disappears.
            if (row[x] != 0)
                fill(cover(where, x, y, run), row[x]);
            x += run;
        }
    }
    push(&all, 1);
    return true;
}

// Sleeps until the deadline, answering the window at each wakeup; true as
// soon as a key has come in the window or on standard input. An ending
// signal ends the wait too, for the keyboard poll to act.
bool wait_for(std::uint64_t tick)
{
    while (wait_until(tick)) {
        if (caught_signal() != 0)
            return false;
        if (window_hit() || stdin_byte_waiting())
            return true;
    }
    return false;
}

// Draws, then waits out the rest of the frame. After a stall it starts
// afresh instead of racing to catch up.
bool draw_paced()
{
    draw_changes();
    const std::uint64_t now = ticks();
    if (deadline < now)
        deadline = now;
    const bool key = wait_for(deadline);
    deadline += frame_period;
    return key;
}

void draw_unpaced()
{
    const std::uint64_t now = ticks();
    if (now - last_drawn < refresh)
        return;
    last_drawn = now;
    draw_changes();
}

} // namespace

void start_presentation()
{
    showing = true;
    paced = frames_paced();
    const std::uint64_t second = ticks_per_second();
    frame_period = second / frames_per_second;
    const int hz = refresh_rate();
    refresh = second / static_cast<std::uint64_t>(hz > 0 ? hz : frames_per_second);
    deadline = 0;
    last_drawn = ticks() - refresh;
    redraw_all = true;
    surface_taken = false;
}

void stop_presentation()
{
    showing = false;
}

void ask_full_redraw()
{
    redraw_all = true;
}

// The screen's changes, or all of it when the window asked or the changes
// were too many to list.
void draw_changes()
{
    const std::int32_t* list;
    const int n = take_changes(&list);
    // Scaled down, an erased pixel may share its window pixel with a lit
    // one: the small picture is drawn whole.
    if (redraw_all || n < 0 || (n > 0 && where.scale == 0)) {
        redraw_all = !draw_all();
        return;
    }
    if (n == 0 || !surface_taken)
        return;
    static rect rects[max_changes];
    const std::uint8_t* p = screen_pixels();
    for (int i = 0; i < n; ++i) {
        rects[i] = cover(where, list[i] % width, list[i] / width, 1);
        fill(rects[i], p[list[i]]);
    }
    push(rects, n);
}

bool show_screen()
{
    if (!showing)
        return false;
    if (paced)
        return draw_paced();
    draw_unpaced();
    return false;
}

} // namespace platform
