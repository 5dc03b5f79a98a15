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
        // The line is the only word on why the status is 1: where standard
        // output cannot take it, standard error does.
        const char* why = grapherrormsg(errorcode);
        if (std::printf("Graphics error: %s\n", why) < 0 || std::fflush(stdout) != 0)
            std::fprintf(stderr, "Graphics error: %s\n", why);
        std::exit(1);
    }
}
