// The kernel's screen with no window open: putpixel's bounds guard, and the
// list of changed pixels a backend takes to draw only what changed.
#include "../platform/graphics.h"
#include "../platform/screen.h"
#include "clip_cases.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::max_changes;
using platform::width;

using Kernel = Pixels;

// What a backend would draw: the pixels listed, or nullopt for the whole
// screen.
using Drawn = std::optional<std::vector<std::int32_t>>;

// Differs from listed({}), which holds a value, an empty vector: nothing to draw, where this means
// draw everything.
const Drawn full_redraw = std::nullopt;

Drawn listed(std::initializer_list<std::int32_t> pixels)
{
    return std::vector<std::int32_t>(pixels);
}

// Empties the kernel's change list as a side effect, so a call whose result is dropped still
// matters: it starts a new round of changes.
Drawn take()
{
    const std::int32_t* list = nullptr;
    const int n = platform::take_changes(&list);
    // A negative count means the whole screen is due. Zero is a valid count and yields an empty
    // list.
    if (n < 0)
        return std::nullopt;
    // Copied out, so the result stays as it is whatever is plotted next.
    return std::vector<std::int32_t>(list, list + n);
}

TEST_F(Kernel, PutpixelPlotsOnlyOnTheScreen)
{
    for (const Point& p : clip_cases) {
        platform::clear_screen();
        // The clear leaves a full redraw pending. Unless it is taken here, the take after the plot
        // would return nullopt instead of a list.
        take();
        putpixel(p.x, p.y, 9);
        if (p.on_screen) {
            EXPECT_EQ(getpixel(p.x, p.y), 9) << p.x << "," << p.y;
            EXPECT_EQ(take(), listed({p.y * width + p.x})) << p.x << "," << p.y;
        } else {
            EXPECT_EQ(getpixel(p.x, p.y), 0) << p.x << "," << p.y;
            EXPECT_EQ(take(), listed({})) << p.x << "," << p.y;
        }
        // Catches a plot that landed on another pixel. With a width of 640, an unguarded (640, 0)
        // would have index 640, which is pixel (0, 1).
        EXPECT_EQ(lit(), p.on_screen ? 1 : 0) << p.x << "," << p.y;
    }
}

// One step before the take a case checks: a plot, a take (a backend drawing
// the changes), a clear, or n plots of distinct pixels in screen order.
struct Step {
    // Scoped to Step, so the helper functions below can share the names plot, take and fill.
    enum { plot, take, clear, fill } kind;
    std::int16_t x = 0, y = 0, col = 0;
    int n = 0;
};

Step plot(std::int16_t x, std::int16_t y, std::int16_t col)
{
    return {Step::plot, x, y, col};
}

Step fill(int n)
{
    // The coordinates and colour keep their default 0; a fill step works out its own.
    return {.kind = Step::fill, .n = n};
}

constexpr Step take_step{Step::take};
constexpr Step clear_step{Step::clear};

// The index form the change list uses, row by row: (3, 4) is 4 * 640 + 3 = 2563.
std::int32_t at(int x, int y)
{
    return y * width + x;
}

// The first n pixels in screen order, as fill(n) changes them.
std::vector<std::int32_t> first(int n)
{
    std::vector<std::int32_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

struct Case {
    std::string name;
    std::vector<Step> steps;
    // What the take after the last step must return; takes among the steps are not compared.
    Drawn drawn;
};

TEST_F(Kernel, TakeChangesListsEachChangedPixelOnceUntilTaken)
{
    // Each case starts from a black screen with no changes pending. Colour 16 reduces to 0 there,
    // so plotting it on black changes nothing. Setting a pixel back to 0 does not withdraw its
    // entry: the list records that a pixel changed, not how it differs from the last picture.
    const Case cases[] = {
        {"a clear asks for a full redraw", {clear_step}, full_redraw},
        {"a clear after a plot asks for a full redraw", {plot(3, 4, 5), clear_step}, full_redraw},
        {"nothing plotted lists nothing", {}, listed({})},
        {"one change is listed once", {plot(3, 4, 5)}, listed({at(3, 4)})},
        {"a repeated change is listed once", {plot(3, 4, 5), plot(3, 4, 5), plot(3, 4, 6)}, listed({at(3, 4)})},
        {"a pixel set back to its old colour is listed once", {plot(3, 4, 5), plot(3, 4, 0)}, listed({at(3, 4)})},
        {"a plot of the colour a pixel has is no change", {plot(3, 4, 0), plot(3, 4, 16)}, listed({})},
        {"a plot off the screen is no change", {plot(640, 0, 5), plot(-1, 479, 5), plot(0, 480, 5)}, listed({})},
        {"changes are listed in the order plotted",
         {plot(639, 479, 1), plot(0, 0, 2), plot(7, 1, 3)},
         listed({at(639, 479), at(0, 0), at(7, 1)})},
        {"as many changes as the list holds are listed", {fill(max_changes)}, first(max_changes)},
        {"one change past the list's capacity asks for a full redraw", {fill(max_changes + 1)}, full_redraw},
        {"after a take a pixel changed again is listed again",
         {plot(3, 4, 5), take_step, plot(3, 4, 6)},
         listed({at(3, 4)})},
        {"after a full redraw the list starts again",
         {fill(max_changes + 1), take_step, plot(10, 400, 5)},
         listed({at(10, 400)})},
        {"after a full redraw a pixel changed before it is listed again",
         {fill(max_changes + 1), take_step, plot(3, 4, 5)},
         listed({at(3, 4)})},
        {"after a clear's full redraw a pixel changed before it is listed again",
         {plot(3, 4, 5), clear_step, take_step, plot(3, 4, 5)},
         listed({at(3, 4)})},
    };
    for (const Case& c : cases) {
        platform::clear_screen();
        take();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::plot:
                putpixel(s.x, s.y, s.col);
                break;
            case Step::take:
                take();
                break;
            case Step::clear:
                platform::clear_screen();
                break;
            case Step::fill:
                // Colour 1 differs from the cleared 0, so each plot counts as a change. Step i
                // goes to column i % width, row i / width, whose index is i again: 645 is (5, 1).
                // That is why first(n) is simply 0 to n - 1.
                for (int i = 0; i < s.n; ++i)
                    putpixel(static_cast<std::int16_t>(i % width), static_cast<std::int16_t>(i / width), 1);
                break;
            }
        }
        EXPECT_EQ(take(), c.drawn) << c.name;
    }
}

} // namespace
