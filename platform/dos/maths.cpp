// The C library's sin, cos, atan2 and sqrt of the DOS build, from the x87's
// own instructions, as a DOS compiler's library gave them. fsin, fcos and
// fpatan work at the x87's 64-bit precision and their results are rounded
// to double by a store, as a library returning double rounds them; their
// last bits are the x87's, which differ from glibc's in about one call in
// a thousand. fsqrt is run at 53-bit precision, which gives the correctly
// rounded root, as glibc's; at 64 bits and rounded again it would be a
// unit off in about one root in four thousand. The same file is linked in
// place of glibc's into the proof of the DOS arithmetic on i386 Linux.
#include <cmath>
#include <cstdint>

namespace {

// The store that rounds an x87 result to double; GCC keeps a volatile one.
double to_double(long double r)
{
    volatile double v = r;
    return v;
}

// fsin and fcos take arguments below 2^63 in magnitude: a larger one is
// first reduced by 2 pi (fprem1, exact), as the x87's manuals advise.
long double reduced(double x)
{
    long double r = x;
    if (r < 0x1p63L && r > -0x1p63L)
        return r;
    asm("fldpi\n\t"
        "fadd %%st(0), %%st\n\t"
        "fxch %%st(1)\n"
        "1:\tfprem1\n\t"
        "fnstsw %%ax\n\t"
        "testb $4, %%ah\n\t"
        "jnz 1b\n\t"
        "fstp %%st(1)"
        : "+t"(r)
        :
        : "ax", "st(7)", "cc");
    return r;
}

} // namespace

extern "C" {

double sin(double x) noexcept
{
    long double r = reduced(x);
    asm("fsin" : "+t"(r));
    return to_double(r);
}

double cos(double x) noexcept
{
    long double r = reduced(x);
    asm("fcos" : "+t"(r));
    return to_double(r);
}

double atan2(double y, double x) noexcept
{
    double r;
    asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return to_double(r);
}

double sqrt(double x) noexcept
{
    std::uint16_t cw, cw53;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw53 = static_cast<std::uint16_t>((cw & ~0x0300u) | 0x0200u);
    double r;
    asm volatile("fldcw %[cw53]\n\tfsqrt\n\tfldcw %[cw]"
                 : "=t"(r)
                 : "0"(x), [cw53] "m"(cw53), [cw] "m"(cw));
    return to_double(r);
}

} // extern "C"
