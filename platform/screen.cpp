// The screen of colour numbers that every backend shows, and the list of
// pixels changed since a backend last drew them; the kernel's putpixel and
// getpixel work on it, whether or not a window is open.
#include "screen.h"
#include "graphics.h"

#include <cstring>

namespace platform {
namespace {

std::uint8_t pixels[height][width];
bool changed[height][width];
std::int32_t list[max_changes];
int count;
bool overflow;

} // namespace

const std::uint8_t* screen_pixels()
{
    return &pixels[0][0];
}

void clear_screen()
{
    std::memset(pixels, 0, sizeof pixels);
    std::memset(changed, 0, sizeof changed);
    count = 0;
    overflow = true;
}

int take_changes(const std::int32_t** out)
{
    *out = list;
    const int n = overflow ? -1 : count;
    // A flag is set only for a pixel on the list, overflowed or not.
    for (int i = 0; i < count; ++i)
        changed[list[i] / width][list[i] % width] = false;
    count = 0;
    overflow = false;
    return n;
}

} // namespace platform

using namespace platform;

void putpixel(std::int16_t x, std::int16_t y, std::int16_t col)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    const auto c = static_cast<std::uint8_t>(col & 15);
    if (pixels[y][x] == c)
        return;
    pixels[y][x] = c;
    if (changed[y][x] || overflow)
        return;
    if (count == max_changes) {
        overflow = true;
        return;
    }
    changed[y][x] = true;
    list[count++] = y * width + x;
}

int getpixel(std::int16_t x, std::int16_t y)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return 0;
    return pixels[y][x];
}
