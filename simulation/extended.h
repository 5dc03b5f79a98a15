// The simulation's extended precision: the x87's 64-bit-significand format,
// in which everything between two stored floats is carried. On x86-64 that
// is long double itself, computed by the x87. Elsewhere long double is
// another format (binary128 on aarch64 and in WebAssembly, which diverges
// from the x87's orbits within a few thousand frames), so the format is
// computed in software there; building with GRAVDEMO_SOFT_EXTENDED defined
// takes the software type on x86-64 too.
// On the i386 (the DOS build, and its proof on i386 Linux) the x87 is the
// only floating-point unit: long double is its format too, but float and
// double arithmetic also run at its 64-bit precision, which GCC 12 does not
// round to the type in C++. Every float and double the simulation stores
// or hands over is rounded by a conversion or a store, which GCC keeps;
// its one double operation, the square, is double_product's.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#if defined(__i386__) && !defined(GRAVDEMO_SOFT_EXTENDED)

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 format here");
using extended = long double;

#else

static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must round to its own type");

#if defined(GRAVDEMO_X87_IN_DOUBLE)

// An x87 that computes every operation in double, as DOSBox's does: the
// model the DOS build's run in DOSBox is checked against, not the program.
using extended = double;

#elif defined(__x86_64__) && !defined(GRAVDEMO_SOFT_EXTENDED)

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 format here");
using extended = long double;

#else

#include "soft_expression.h"
using extended = soft_extended;

#endif
#endif

// a * b rounded once to double. On the x87 the product is formed with the
// precision control at 53 bits: formed at 64 and then rounded to double, it
// would be rounded twice, and one product of a double by itself in about
// five of a wide range would differ in its last bit.
inline double double_product(double a, double b)
{
#if FLT_EVAL_METHOD == 2
    std::uint16_t cw, cw53;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw53 = static_cast<std::uint16_t>((cw & ~0x0300u) | 0x0200u);
    double p;
    asm volatile("fldcw %[cw53]\n\tfmull %[b]\n\tfldcw %[cw]"
                 : "=t"(p)
                 : "0"(a), [b] "m"(b), [cw53] "m"(cw53), [cw] "m"(cw));
    return p;
#else
    return a * b;
#endif
}
