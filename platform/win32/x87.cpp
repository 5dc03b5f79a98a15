// The x87 as the simulation's extended type needs it: 64-bit precision and
// rounding to nearest. mingw-w64's start file sets that, but another one
// (CRT_fp8.o, or a runtime that starts the process its own way) leaves
// 53-bit precision, in which the extended sums round as doubles. So the
// program sets it itself before main, and checks it by arithmetic: where
// the rule does not hold it says so and ends with status 1 rather than
// compute other orbits. Compiled into every program that links the
// platform, and into the simulation's tests for Windows.
#include <cstdio>
#include <cstdlib>

namespace {

void set_x87()
{
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>((cw & ~0x0F00u) | 0x0300u); // 64-bit precision, to nearest
    asm volatile("fldcw %0" : : "m"(cw));
}

// 1 + 2^-63 is lost at 53-bit precision; 1 + 0.75 * 2^-63 rounds to
// 1 + 2^-63 only to nearest or upward, and its negation to -1 - 2^-63 only
// to nearest or downward.
bool x87_as_set()
{
    volatile long double one = 1, ulp = 0x1p-63L, three_quarters = 0x1.8p-64L;
    const long double up = one + three_quarters, down = -one - three_quarters;
    return one + ulp != one && up == one + ulp && down == -one - ulp;
}

const bool x87_ready = [] {
    set_x87();
    if (!x87_as_set()) {
        std::fputs("gravdemo: the x87 would not take 64-bit precision and rounding to nearest\n",
                   stderr);
        std::exit(1);
    }
    return true;
}();

} // namespace
