// The kernel's calls that open and close the screen, for builds of the
// simulation that never open it: the fuzz target, and the ports that build
// the simulation's tests alone. Only putpixos is linked in for use.
#include "../platform/graphics.h"

#include <cstdlib>

void initgraph(std::int16_t*, std::int16_t*, const char*)
{
    std::abort();
}

int graphresult()
{
    std::abort();
}

const char* grapherrormsg(int)
{
    std::abort();
}

void closegraph()
{
    std::abort();
}
