// The random source behind the masses: a 32-bit linear congruential
// generator, seeded once from the clock and drawn 63 times at the start.
#include "bodies.h"

namespace gravdemo {
namespace {

std::uint32_t state;

} // namespace

void srand(std::uint16_t seed)
{
    state = seed;
}

// Bits 16 to 30 of the new state: 0 to 32767.
int rand()
{
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

} // namespace gravdemo
