// Gathers a frame's changed rectangles into bands of rows for the canvas
// (bands.h): each row's changed span, then the widest gaps between
// changed rows kept apart and the rest filled.
#include "bands.h"
#include "../screen.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace platform {

namespace {

// Each row's leftmost and rightmost changed columns; none where left is
// beyond right.
int left[height], right[height];

bool changed(int y)
{
    return left[y] < width;
}

// The narrowest of the widest max_bands - 1 gaps between changed rows,
// and how many gaps as narrow as it are among them: every gap narrower
// is filled, and those as narrow beyond that many.
void kept_gaps(int* least, int* ties)
{
    static int gaps[height];
    int g = 0;
    for (int y = 0, last = -1; y < height; ++y)
        if (changed(y)) {
            if (last >= 0 && y > last + 1)
                gaps[g++] = y - last - 1;
            last = y;
        }
    const int kept = std::min(g, max_bands - 1);
    *least = 1;
    if (g > kept) {
        std::nth_element(gaps, gaps + kept - 1, gaps + g, std::greater<>());
        *least = gaps[kept - 1];
    }
    *ties = kept;
    for (int i = 0; i < kept; ++i)
        *ties -= gaps[i] > *least;
}

} // namespace

int gather(const rect* r, int n, rect* out)
{
    std::fill(std::begin(left), std::end(left), width);
    std::fill(std::begin(right), std::end(right), -1);
    for (int i = 0; i < n; ++i)
        for (int y = r[i].y; y < r[i].y + r[i].h; ++y) {
            left[y] = std::min(left[y], r[i].x);
            right[y] = std::max(right[y], r[i].x + r[i].w - 1);
        }
    int least, ties;
    kept_gaps(&least, &ties);
    int m = 0;
    for (int y = 0, last = -1; y < height; ++y) {
        if (!changed(y))
            continue;
        const int gap = last < 0 ? 0 : y - last - 1;
        if (last < 0 || gap > least || (gap == least && ties-- > 0)) {
            out[m++] = {left[y], y, right[y] - left[y] + 1, 1};
        } else {
            rect& b = out[m - 1];
            const int x0 = std::min(b.x, left[y]), x1 = std::max(b.x + b.w, right[y] + 1);
            b = {x0, b.y, x1 - x0, y - b.y + 1};
        }
        last = y;
    }
    return m;
}

} // namespace platform
