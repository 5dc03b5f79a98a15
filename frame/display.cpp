#include "display.h"

#include "../platform/graphics.h"

#include <cstdio>
#include <cstdlib>

void turn_graphics_on()
{
    std::int16_t gdriver = 9; // VGA
    std::int16_t gmode = 2;   // 640 x 480, 16 colours
    initgraph(&gdriver, &gmode, "");
    const int errorcode = graphresult();
    if (errorcode != 0) {
        std::printf("Graphics error: %s\n", grapherrormsg(errorcode));
        std::exit(1);
    }
}

// The bounds are fixed here, not asked of the kernel.
void putpixos(std::int16_t x, std::int16_t y, std::int16_t col)
{
    if (x >= 0 && x < 640 && y >= 0 && y < 480)
        putpixel(x, y, col);
}
