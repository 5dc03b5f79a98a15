// A 64-bit FNV-1a digest of the bit patterns of bodies 1 to 63 in all five
// arrays: any change to any stored bit of the state changes it.
#pragma once

#include "../simulation/bit_cast.h"

#include <cstdint>
#include <initializer_list>

inline std::uint64_t state_digest(const float* x, const float* y, const float* xm, const float* ym,
                                  const float* mass)
{
    std::uint64_t h = 14695981039346656037u;
    for (const float* a : {x, y, xm, ym, mass})
        for (int k = 1; k <= 63; ++k) {
            const auto w = gravdemo::bit_cast<std::uint32_t>(a[k]);
            for (int i = 0; i < 32; i += 8) {
                h ^= (w >> i) & 0xffu;
                h *= 1099511628211u;
            }
        }
    return h;
}
