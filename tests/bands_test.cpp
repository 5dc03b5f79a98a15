// The canvas's bands: every change covered by a few bands one above the
// other, in as few rows as such bands can.
#include "../platform/browser/bands.h"
#include "../platform/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::rect;

bool inside(const rect& a, const rect& b)
{
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// n one-pixel changes, each a body's erased pixel and its drawn one beside
// it, spread over the screen by a fixed sequence, or huddled in its middle.
std::vector<rect> changes(int n, int spread)
{
    std::vector<rect> r;
    unsigned s = 12345;
    for (int i = 0; i < n; i += 2) {
        s = s * 1103515245u + 12345u;
        const int x = platform::width / 2 + static_cast<int>(s >> 8) % spread - spread / 2;
        const int y = platform::height / 2 + static_cast<int>(s >> 20) % (spread * 3 / 4) - spread * 3 / 8;
        r.push_back({x, y, 1, 1});
        r.push_back({x + 1, y, 1, 1});
    }
    return r;
}

// Room for more bands than there should be, so that too many show.
std::vector<rect> gathered(const std::vector<rect>& r)
{
    static rect out[platform::height];
    return {out, out + platform::gather(r.data(), static_cast<int>(r.size()), out)};
}

TEST(Bands, CoverEveryChangeOneAboveTheOther)
{
    struct { int n, spread; } cases[] = {{0, 600}, {2, 600}, {8, 600}, {20, 60}, {126, 60}, {126, 600}, {256, 600}};
    for (const auto& c : cases) {
        const auto r = changes(c.n, c.spread);
        const auto b = gathered(r);
        EXPECT_EQ(b.empty(), r.empty()) << c.n;
        EXPECT_LE(b.size(), static_cast<std::size_t>(platform::max_bands)) << c.n;
        for (std::size_t i = 0; i < b.size(); ++i) {
            EXPECT_TRUE(inside(b[i], {0, 0, platform::width, platform::height})) << c.n;
            if (i > 0) {
                EXPECT_GT(b[i].y, b[i - 1].y + b[i - 1].h) << c.n << " changes: band " << i << " is not apart";
            }
        }
        for (const auto& p : r) {
            bool covered = false;
            for (const auto& box : b)
                covered = covered || inside(p, box);
            EXPECT_TRUE(covered) << c.n << " changes: " << p.x << ", " << p.y << " is in no band";
        }
    }
}

// Changes in nine runs of rows: the narrowest gap, one of two as narrow,
// is filled; the rest stay apart. The whole screen is one band.
TEST(Bands, SpanTheFewestRows)
{
    struct { std::vector<int> rows; int bands, spanned; } cases[] = {
        {{0, 5, 100, 479}, 4, 4},
        {{0, 1, 2, 50, 51, 120, 200, 201, 202, 203, 300, 305, 310, 400, 479}, 8, 19},
    };
    for (const auto& c : cases) {
        std::vector<rect> r;
        for (int y : c.rows)
            r.push_back({y % 600, y, 1, 1});
        const auto b = gathered(r);
        int spanned = 0;
        for (const auto& box : b)
            spanned += box.h;
        EXPECT_EQ(static_cast<int>(b.size()), c.bands);
        EXPECT_EQ(spanned, c.spanned);
    }
    const rect all{0, 0, platform::width, platform::height};
    const auto b = gathered({all});
    ASSERT_EQ(b.size(), 1u);
    EXPECT_TRUE(inside(all, b[0]));
}

} // namespace
