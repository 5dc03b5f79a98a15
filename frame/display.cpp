// Opening the screen: the one operation whose failure the program reports.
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
