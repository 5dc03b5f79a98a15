// The clipped plot the motion step draws through. It needs only the
// kernel's putpixel, which the screen alone provides (platform/screen.cpp),
// so whatever computes frames without a window links no backend.
#include "display.h"

#include "../platform/graphics.h"

// The bounds are fixed here, not asked of the kernel.
void putpixos(std::int16_t x, std::int16_t y, std::int16_t col)
{
    if (x >= 0 && x < 640 && y >= 0 && y < 480)
        putpixel(x, y, col);
}
