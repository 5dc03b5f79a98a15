// The simulation's extended precision: the x87's 64-bit-significand format,
// in which everything between two stored floats is carried. On x86-64 that
// is long double itself, computed by the x87. Elsewhere long double is
// another format (binary128 on aarch64 and in WebAssembly, which diverges
// from the x87's orbits within a few thousand frames), so the format is
// computed in software there; building with GRAVDEMO_SOFT_EXTENDED defined
// takes the software type on x86-64 too.
#pragma once

#include <cfloat>
#include <limits>

static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must round to its own type");

#if defined(__x86_64__) && !defined(GRAVDEMO_SOFT_EXTENDED)

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 format here");
using extended = long double;

#else

#include "soft_expression.h"
using extended = soft_extended;

#endif
