// gravdemo: 63 bodies under mutual gravity, one pixel each, until a key.
#include "display.h"

#include "../platform/graphics.h"
#include "../platform/keyboard.h"
#include "../simulation/bodies.h"

#include <ctime>

namespace {

std::int32_t t; // calendar time at start; only seeds the masses

} // namespace

int main()
{
    t = static_cast<std::int32_t>(std::time(nullptr));
    gravdemo::srand(static_cast<std::uint16_t>(t & 0xFFFF));
    turn_graphics_on();

    float x[64], y[64], xm[64], ym[64], mass[64];
    init_bodies(x, y, xm, ym, mass);
    set_central_body(x, y, xm, ym, mass);

    while (!kbhit()) {
        move_bodies(x, y, xm, ym);
        calc_vectors(x, y, xm, ym, mass);
    }
    closegraph();
    return 0;
}
