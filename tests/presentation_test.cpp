// The shared presentation over a backend of the test's own: a surface of
// colour numbers, a clock that moves only when the presentation waits, and
// keys and signals that come when the test says. What every backend is
// shown, laid out and paced by.
#include "../platform/backend.h"
#include "../platform/graphics.h"
#include "../platform/host.h"
#include "../platform/presentation.h"
#include "../platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Backend {
    int w = 640, h = 480;
    std::vector<std::uint8_t> surface;
    std::vector<platform::rect> pushed;
    int pushes = 0;
    bool paced = true;
    int hz = 0;
    std::uint64_t now = 1000;
    std::uint64_t key_at = UINT64_MAX;    // a key comes at this tick
    std::uint64_t signal_at = UINT64_MAX; // an ending signal comes at this tick
};
Backend b;

} // namespace

namespace platform {

bool frames_paced() { return b.paced; }
int refresh_rate() { return b.hz; }

bool take_surface(int* w, int* h)
{
    b.surface.resize(static_cast<std::size_t>(b.w * b.h));
    *w = b.w;
    *h = b.h;
    return true;
}

void fill(const rect& r, int c)
{
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= b.w && r.y + r.h <= b.h)
        << "fill outside the surface at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            b.surface[static_cast<std::size_t>(y * b.w + x)] = static_cast<std::uint8_t>(c);
}

void push(const rect* r, int n)
{
    b.pushed.assign(r, r + n);
    ++b.pushes;
}

bool window_hit() { return b.now >= b.key_at; }
int caught_signal() { return b.now >= b.signal_at ? 15 : 0; }
bool stdin_byte_waiting() { return false; }
std::uint64_t ticks() { return b.now; }
std::uint64_t ticks_per_second() { return 600; } // 10 ticks a frame

// Sleeps to the tick, or wakes early at a key or a signal on the way.
bool wait_until(std::uint64_t tick)
{
    const std::uint64_t early = std::min(b.key_at, b.signal_at);
    if (early > b.now && early < tick) {
        b.now = early;
        return true;
    }
    b.now = std::max(b.now, tick);
    return false;
}

} // namespace platform

namespace {

using platform::height;
using platform::width;

class Presentation : public testing::Test {
protected:
    void SetUp() override
    {
        b = Backend{};
        platform::clear_screen();
    }
    void TearDown() override { platform::stop_presentation(); }

    static void start()
    {
        platform::start_presentation();
        platform::draw_changes();
    }

    // The colour the surface shows at a window pixel.
    static int at(int x, int y) { return b.surface[static_cast<std::size_t>(y * b.w + x)]; }
};

struct Window {
    int w, h;
    int scale, ox, oy; // the whole scale and where the picture starts
};

// At every size that holds the screen whole, each screen pixel is a block
// of scale x scale window pixels of its colour, at the largest whole scale
// that fits, centred on black bars.
TEST_F(Presentation, ShowsTheScreenAtTheLargestWholeScaleCentredOnBars)
{
    const Window cases[] = {
        {640, 480, 1, 0, 0},     {641, 481, 1, 0, 0},       {1366, 768, 1, 363, 144},
        {1280, 960, 2, 0, 0},    {1920, 1080, 2, 320, 60},  {1279, 2000, 1, 319, 760},
        {3840, 2160, 4, 640, 120},
    };
    putpixel(0, 0, 9);
    putpixel(639, 479, 12);
    putpixel(320, 240, 1);
    for (const Window& c : cases) {
        b.w = c.w;
        b.h = c.h;
        b.surface.assign(static_cast<std::size_t>(c.w * c.h), 7);
        start();
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int sx = x - c.ox, sy = y - c.oy;
                const bool inside = sx >= 0 && sy >= 0 && sx < width * c.scale && sy < height * c.scale;
                const int want = inside ? getpixel(static_cast<std::int16_t>(sx / c.scale),
                                                   static_cast<std::int16_t>(sy / c.scale))
                                        : 0;
                ASSERT_EQ(at(x, y), want) << "at " << x << "," << y;
            }
        ASSERT_EQ(b.pushed.size(), 1u);
        EXPECT_EQ(b.pushed[0].w * b.pushed[0].h, c.w * c.h);
    }
}

// Smaller than the screen, all of it is shown scaled down with its aspect,
// and a lit pixel is never lost under the black of its neighbours.
TEST_F(Presentation, ShowsAllOfTheScreenScaledDownInASmallWindow)
{
    struct Size {
        int w, h;
    };
    const Size cases[] = {{320, 240}, {100, 400}, {800, 100}, {639, 480}, {1, 1}};
    putpixel(0, 0, 9);
    putpixel(639, 479, 12);
    putpixel(321, 240, 5);
    for (const Size& c : cases) {
        b.w = c.w;
        b.h = c.h;
        start();
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        int lit = 0, minx = c.w, maxx = -1, miny = c.h, maxy = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (at(x, y) != 0) {
                    ++lit;
                    minx = std::min(minx, x), maxx = std::max(maxx, x);
                    miny = std::min(miny, y), maxy = std::max(maxy, y);
                }
        ASSERT_GT(lit, 0);
        // The corners' pixels span the picture, which spans one side of the
        // window and is centred along the other, 4:3 within a pixel.
        if (c.w > 1) {
            const int pw = maxx - minx + 1, ph = maxy - miny + 1;
            EXPECT_TRUE(pw == c.w || ph == c.h);
            EXPECT_NEAR(pw * 3, ph * 4, 8);
            EXPECT_LE(std::abs(minx - (c.w - 1 - maxx)), 1);
            EXPECT_LE(std::abs(miny - (c.h - 1 - maxy)), 1);
        }
    }
}

// After the first drawing only what changed is filled and pushed, at the
// scale of the window; a resize asks for the whole window once more.
TEST_F(Presentation, PushesOnlyWhatChangedUntilTheWindowAsksForAll)
{
    b.w = 1280;
    b.h = 960;
    start();
    putpixel(10, 20, 3);
    putpixel(11, 20, 4);
    putpixel(10, 20, 5);
    platform::draw_changes();
    ASSERT_EQ(b.pushed.size(), 2u);
    for (const platform::rect& r : b.pushed) {
        EXPECT_EQ(r.w, 2);
        EXPECT_EQ(r.h, 2);
    }
    EXPECT_EQ(at(20, 40), 5);
    EXPECT_EQ(at(22, 41), 4);
    const int pushes = b.pushes;
    platform::draw_changes();
    EXPECT_EQ(b.pushes, pushes) << "nothing changed, yet something was pushed";

    b.w = 700;
    b.h = 500;
    platform::ask_full_redraw();
    platform::draw_changes();
    ASSERT_EQ(b.pushed.size(), 1u);
    EXPECT_EQ(b.pushed[0].w, 700);
    EXPECT_EQ(at(30 + 11, 10 + 20), 4);
}

// 60 frames a second by the clock; after a stall the pace starts afresh
// from then instead of racing to catch up.
TEST_F(Presentation, PacesSixtyFramesASecondAndRestartsAfterAStall)
{
    start();
    std::vector<std::uint64_t> shown;
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(platform::show_screen());
        shown.push_back(b.now);
    }
    b.now += 1000; // the process was held
    const std::uint64_t resumed = b.now;
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(platform::show_screen());
        shown.push_back(b.now);
    }
    const std::vector<std::uint64_t> want = {1000, 1010, 1020, 1030, 1040,
                                             resumed, resumed + 10, resumed + 20, resumed + 30};
    EXPECT_EQ(shown, want);
}

TEST_F(Presentation, AKeyOrASignalEndsTheWaitAtOnce)
{
    start();
    ASSERT_FALSE(platform::show_screen());
    b.key_at = b.now + 3;
    EXPECT_TRUE(platform::show_screen()) << "a key during the wait";
    EXPECT_EQ(b.now, b.key_at);

    b.key_at = UINT64_MAX;
    b.signal_at = b.now + 4;
    EXPECT_FALSE(platform::show_screen()) << "an ending signal is kbhit's to act on";
    EXPECT_EQ(b.now, b.signal_at);
}

// Unpaced, no frame waits, and the window is drawn at most once a refresh
// (60 a second where the display does not say).
TEST_F(Presentation, UnpacedDrawsAtMostOnceARefresh)
{
    const int rates[][2] = {{120, 5}, {0, 10}};
    for (const auto& [hz, ticks_a_picture] : rates) {
        b = Backend{};
        platform::clear_screen();
        b.paced = false;
        b.hz = hz;
        start();
        const int first = b.pushes;
        for (int i = 0; i < 100; ++i) {
            putpixel(static_cast<std::int16_t>(i), 0, 1 + i % 15);
            const std::uint64_t before = b.now;
            EXPECT_FALSE(platform::show_screen());
            EXPECT_EQ(b.now, before) << "an unpaced frame waited";
            b.now += 1;
        }
        EXPECT_EQ(b.pushes - first, 100 / ticks_a_picture) << hz << " Hz";
    }
}

} // namespace
