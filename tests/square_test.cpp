// The square of a difference is a double product rounded once to double,
// and held as such at extended precision for the sum of the squares. On
// the i386 GCC would leave the product at the x87's 64-bit precision, and
// a store would round it twice, which is a unit off for about one double
// in five thousand: built there, this test fails when the product is left
// to GCC. The reference is the exact square of the significand in
// integers, rounded by hand.
#include "../simulation/bit_cast.h"
#include "../simulation/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// An unsigned 128-bit integer as two halves: the exact square of a 53-bit
// significand.
struct wide {
    std::uint64_t hi, lo;
};

wide square_of(std::uint64_t m)
{
    const std::uint64_t a = m >> 32, b = m & 0xffffffffu;
    const std::uint64_t mid = 2 * a * b; // below 2^54
    const std::uint64_t lo = b * b + (mid << 32);
    const std::uint64_t carry = lo < (mid << 32) ? 1 : 0;
    return {a * a + (mid >> 32) + carry, lo};
}

int width_of(wide v)
{
    int n = 0;
    for (wide t = v; t.hi != 0 || t.lo != 0; ++n)
        t = {t.hi >> 1, (t.lo >> 1) | (t.hi << 63)};
    return n;
}

// v rounded to nearest, ties to even, at `bits` significant bits.
wide rounded(wide v, int bits)
{
    const int drop = width_of(v) - bits;
    if (drop <= 0)
        return v;
    auto bit = [&](int i) { return i < 64 ? (v.lo >> i) & 1 : (v.hi >> (i - 64)) & 1; };
    bool below = false; // any bit under the half's
    for (int i = 0; i < drop - 1; ++i)
        below = below || bit(i) != 0;
    const bool half = bit(drop - 1) != 0, odd = bit(drop) != 0;
    wide r = v;
    for (int i = 0; i < drop; ++i) {
        if (i < 64)
            r.lo &= ~(std::uint64_t{1} << i);
        else
            r.hi &= ~(std::uint64_t{1} << (i - 64));
    }
    if (half && (below || odd)) {
        const std::uint64_t add_lo = drop < 64 ? std::uint64_t{1} << drop : 0;
        const std::uint64_t add_hi = drop >= 64 ? std::uint64_t{1} << (drop - 64) : 0;
        r.lo += add_lo;
        r.hi += add_hi + (r.lo < add_lo ? 1 : 0);
    }
    return r;
}

// A value of at most 53 significant bits times 2^e, as a double.
double value(wide v, int e)
{
    int shift = 0;
    while (v.hi != 0 || (v.lo >> 53) != 0) {
        v = {v.hi >> 1, (v.lo >> 1) | (v.hi << 63)};
        ++shift;
    }
    return std::ldexp(static_cast<double>(v.lo), e + shift);
}

TEST(Square, IsTheDoubleProductRoundedOnce)
{
    std::uint64_t s = 88172645463325252u; // xorshift64
    auto next = [&] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    int twice_differs = 0;
    for (int i = 0; i < 100000; ++i) {
        // Any significand, at magnitudes from the pairs' nearest to beyond
        // their farthest.
        const std::uint64_t m = (next() >> 11) | (std::uint64_t{1} << 52);
        const int e = static_cast<int>(next() % 200) - 150;
        const double d = std::ldexp(static_cast<double>(m), e);
        const wide sq = square_of(m);
        const double once = value(rounded(sq, 53), 2 * e);
        twice_differs += value(rounded(rounded(sq, 64), 53), 2 * e) != once;
        // As gravity.cpp's square holds it, and as a store leaves it.
        // Any excess over the double is far inside the doubles' range.
        const extended held = double_product(d, d);
        ASSERT_EQ(static_cast<double>(held - static_cast<extended>(once)), 0.0) << "the square of " << d;
        const double stored = double_product(d, d);
        ASSERT_EQ(gravdemo::bit_cast<std::uint64_t>(stored), gravdemo::bit_cast<std::uint64_t>(once))
            << "the square of " << d;
    }
    // The sweep holds products that rounding at 64 bits first would change.
    EXPECT_GT(twice_differs, 10);
}

} // namespace
