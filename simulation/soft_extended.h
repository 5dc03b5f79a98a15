// The x87's extended-precision format in software, for machines whose long
// double is something else (binary128 on aarch64 and in WebAssembly). A value
// is held as the x87 holds it: a sign, a 15-bit biased exponent and a 64-bit
// significand with an explicit integer bit. Every operation rounds once, to
// nearest even at 64 bits, exactly as the x87 does with its precision set to
// 64 bits (Linux's default), and follows the x87's rules for NaNs: a NaN
// operand comes out quieted, of two NaNs the one with the larger significand
// as it reaches the operation (so a quiet NaN beats a signalling one, and
// the positive one wins a tie), and an invalid operation gives the x87's
// default NaN. A float or double made extended is quiet, as the x87 loads
// it; one that stands in an expression as itself reaches the operation
// signalling, as from memory (soft_expression.h). Conversions from float and
// double are exact, NaN payloads and signs kept; conversions to them round
// once from the 64-bit value, as the x87's store does. The operators are in
// soft_expression.h.
#pragma once

#include "bit_cast.h"

#include <bit>
#include <cstdint>
#include <utility>

class soft_extended {
public:
    constexpr soft_extended() = default;
    // A float, double or int is held as the double it is exactly, with how
    // many significant bits it can have, and encoded only when an operation
    // needs the x87's form.
    constexpr soft_extended(float f) : bits(double_bits(f)), digits(24) {}
    constexpr soft_extended(double v) : bits(gravdemo::bit_cast<std::uint64_t>(v)), digits(53) {}
    constexpr soft_extended(int i) : bits(gravdemo::bit_cast<std::uint64_t>(double(i))), digits(31) {}

    constexpr explicit operator float() const;
    constexpr explicit operator double() const;

    // The x87 encoding: sign and biased exponent, and the significand.
    static constexpr soft_extended from_bits(std::uint16_t sign_exponent, std::uint64_t significand)
    {
        soft_extended r;
        r.se = sign_exponent;
        r.bits = significand;
        return r;
    }
    constexpr soft_extended encoded() const;
    constexpr std::uint16_t sign_exponent() const { return is_double() ? encoded().se : se; }
    constexpr std::uint64_t significand() const { return is_double() ? encoded().bits : bits; }

    // Whether the value is held as a double, that double, and how many
    // significant bits it has at most: 24 from a float, 31 from an int.
    constexpr bool is_double() const { return digits != 0; }
    constexpr double as_double() const { return gravdemo::bit_cast<double>(bits); }
    constexpr int held_digits() const { return digits; }

private:
    static constexpr std::uint64_t double_bits(float f);

    // Sixteen bytes, which pass in two registers: the significand or the
    // double's bits, the sign and exponent, and the double's digits (0
    // when encoded).
    std::uint64_t bits = 0;
    std::uint16_t se = 0;
    std::uint8_t digits = 0;
};

namespace soft_detail {

__extension__ using u128 = unsigned __int128;

constexpr std::uint64_t top = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet = std::uint64_t{1} << 62;
constexpr int max_exponent = 0x7fff;

// A binary format's precision, the weight of its smallest denormal's last
// bit, and its largest exponent.
struct Format {
    int digits, lsb_min, e_max;
};
constexpr Format x87{64, -16445, 16383};
constexpr Format binary64{53, -1074, 1023};
constexpr Format binary32{24, -149, 127};

// A finite value m * 2^lsb, rounded to a format: m has its top bit at
// digits - 1 unless the value is denormal (then lsb is lsb_min) or zero.
struct Rounded {
    std::uint64_t m;
    int lsb;
    bool overflow;
};

constexpr int msb(u128 v)
{
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    return hi ? 127 - std::countl_zero(hi) : 63 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// Rounds v * 2^q (v > 0) to nearest, ties to even, in format f. v may carry
// a sticky bit: its last bit set for anything nonzero dropped below it, as
// long as that bit lies below half the result's last place.
constexpr Rounded round(u128 v, int q, Format f)
{
    int lsb = msb(v) + q - (f.digits - 1);
    if (lsb < f.lsb_min)
        lsb = f.lsb_min;
    const int shift = lsb - q;
    u128 m;
    if (shift <= 0) {
        m = v << -shift;
    } else if (shift >= 128) {
        m = shift == 128 && v > (u128{1} << 127);
    } else {
        m = v >> shift;
        const u128 rest = v & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (m & 1)))
            ++m;
    }
    if (m >> f.digits) {
        m >>= 1;
        ++lsb;
    }
    const bool normal = (m >> (f.digits - 1)) != 0;
    return {static_cast<std::uint64_t>(m), lsb, normal && lsb + f.digits - 1 > f.e_max};
}

constexpr bool negative(soft_extended a)
{
    return (a.sign_exponent() >> 15) != 0;
}

constexpr int exponent(soft_extended a)
{
    return a.sign_exponent() & max_exponent;
}

constexpr bool special(soft_extended a)
{
    return exponent(a) == max_exponent;
}

constexpr bool is_nan(soft_extended a)
{
    return special(a) && (a.significand() << 1) != 0;
}

constexpr bool is_zero(soft_extended a)
{
    return exponent(a) == 0 && a.significand() == 0;
}

// The weight of a finite value's last significand bit. Denormals share the
// smallest normal exponent.
constexpr int lsb(soft_extended a)
{
    const int e = exponent(a);
    return (e ? e : 1) - 16383 - 63;
}

constexpr soft_extended make(bool neg, int e, std::uint64_t m)
{
    return soft_extended::from_bits(static_cast<std::uint16_t>(neg << 15 | e), m);
}

constexpr soft_extended zero(bool neg)
{
    return make(neg, 0, 0);
}

constexpr soft_extended infinity(bool neg)
{
    return make(neg, max_exponent, top);
}

// What an invalid operation gives with no NaN among its operands.
constexpr soft_extended default_nan = make(true, max_exponent, top | quiet);

constexpr soft_extended rounded(bool neg, u128 v, int q)
{
    const Rounded r = round(v, q, x87);
    if (r.overflow)
        return infinity(neg);
    return make(neg, r.m >> 63 ? r.lsb + 63 + 16383 : 0, r.m);
}

// The NaN an operation with a NaN operand gives, quieted.
constexpr soft_extended nan_of(soft_extended a, soft_extended b)
{
    soft_extended n = a;
    if (!is_nan(a))
        n = b;
    else if (is_nan(b) && (b.significand() > a.significand() ||
                           (b.significand() == a.significand() && negative(a))))
        n = b;
    return soft_extended::from_bits(n.sign_exponent(), n.significand() | quiet);
}

// a + b, or a - b when negate_b is set.
constexpr soft_extended add(soft_extended a, soft_extended b, bool negate_b)
{
    a = a.encoded();
    b = b.encoded();
    bool na = negative(a), nb = negative(b) != negate_b;
    if (special(a) || special(b)) {
        if (is_nan(a) || is_nan(b))
            return nan_of(a, b);
        if (!special(b))
            return a;
        if (!special(a) || na == nb)
            return infinity(nb);
        return default_nan;
    }
    if (is_zero(b))
        return is_zero(a) ? zero(na && nb) : a;
    if (is_zero(a))
        return make(nb, exponent(b), b.significand());
    // 62 spare bits below the larger operand's last place leave room for
    // the rounding and a sticky bit, even when the sum cancels one bit.
    int la = lsb(a), lb = lsb(b);
    u128 ma = u128{a.significand()} << 62, mb = u128{b.significand()} << 62;
    if (la < lb || (la == lb && ma < mb)) {
        std::swap(la, lb);
        std::swap(ma, mb);
        std::swap(na, nb);
    }
    const int d = la - lb;
    if (d >= 126)
        mb = 1;
    else if (d > 0)
        mb = (mb >> d) | ((mb & ((u128{1} << d) - 1)) != 0);
    if (na == nb)
        return rounded(na, ma + mb, la - 62);
    return ma == mb ? zero(false) : rounded(na, ma - mb, la - 62);
}

// An IEEE binary value of format f from its bits: exact. A signalling NaN
// is quieted, as the x87's load quiets it, unless it is taken as the
// operand of an operation, which sees it signalling.
constexpr soft_extended widen(std::uint64_t bits, Format f, bool operand = false)
{
    const int fraction_bits = f.digits - 1;
    const int exponent_bits = std::bit_width(static_cast<unsigned>(2 * f.e_max + 1));
    const bool neg = (bits >> (fraction_bits + exponent_bits)) & 1;
    const int e = static_cast<int>(bits >> fraction_bits) & (2 * f.e_max + 1);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
    std::uint64_t m = fraction << (63 - fraction_bits);
    if (e == 2 * f.e_max + 1)
        return make(neg, max_exponent, top | (fraction && !operand ? quiet : 0) | m);
    if (e == 0 && fraction == 0)
        return zero(neg);
    if (e)
        m |= top;
    const int shift = std::countl_zero(m);
    return make(neg, (e ? e : 1) - f.e_max + 16383 - shift, m << shift);
}

// The bits of an IEEE binary value of format f: one rounding.
constexpr std::uint64_t narrow(soft_extended a, Format f)
{
    a = a.encoded();
    const int fraction_bits = f.digits - 1;
    const int exponent_bits = std::bit_width(static_cast<unsigned>(2 * f.e_max + 1));
    const std::uint64_t sign = std::uint64_t{negative(a)} << (fraction_bits + exponent_bits);
    const std::uint64_t inf = sign | std::uint64_t(2 * f.e_max + 1) << fraction_bits;
    if (special(a)) {
        if (!is_nan(a))
            return inf;
        const std::uint64_t payload = a.significand() >> (63 - fraction_bits);
        return inf | std::uint64_t{1} << (fraction_bits - 1) |
               (payload & ((std::uint64_t{1} << fraction_bits) - 1));
    }
    if (is_zero(a))
        return sign;
    // A normal result, rounded at its fixed place; anything else, in general.
    const int e = exponent(a) - 16383;
    const std::uint64_t m = a.significand();
    if (m >> 63 && e > -f.e_max && e <= f.e_max) {
        const int cut = 63 - fraction_bits;
        std::uint64_t kept = m >> cut;
        const std::uint64_t rest = m & ((std::uint64_t{1} << cut) - 1), half = std::uint64_t{1} << (cut - 1);
        kept += rest > half || (rest == half && (kept & 1));
        int biased = e + f.e_max;
        if (kept >> (fraction_bits + 1)) {
            kept >>= 1;
            ++biased;
        }
        if (biased > 2 * f.e_max)
            return inf;
        return sign | std::uint64_t(biased) << fraction_bits | (kept & ((std::uint64_t{1} << fraction_bits) - 1));
    }
    const Rounded r = round(a.significand(), lsb(a), f);
    if (r.overflow)
        return inf;
    if (r.m >> fraction_bits == 0)
        return sign | r.m;
    return sign | std::uint64_t(r.lsb + fraction_bits + f.e_max) << fraction_bits |
           (r.m & ((std::uint64_t{1} << fraction_bits) - 1));
}

constexpr soft_extended multiply(soft_extended a, soft_extended b)
{
    a = a.encoded();
    b = b.encoded();
    const bool neg = negative(a) != negative(b);
    if (special(a) || special(b)) {
        if (is_nan(a) || is_nan(b))
            return nan_of(a, b);
        return is_zero(a) || is_zero(b) ? default_nan : infinity(neg);
    }
    if (is_zero(a) || is_zero(b))
        return zero(neg);
    return rounded(neg, u128{a.significand()} * b.significand(), lsb(a) + lsb(b));
}

constexpr soft_extended divide(soft_extended a, soft_extended b)
{
    a = a.encoded();
    b = b.encoded();
    const bool neg = negative(a) != negative(b);
    if (special(a) || special(b)) {
        if (is_nan(a) || is_nan(b))
            return nan_of(a, b);
        if (special(a) && special(b))
            return default_nan;
        return special(a) ? infinity(neg) : zero(neg);
    }
    if (is_zero(b))
        return is_zero(a) ? default_nan : infinity(neg);
    if (is_zero(a))
        return zero(neg);
    // Both significands with their top bit set, and the quotient's 64 bits
    // followed by a guard bit and a sticky bit.
    const int sa = std::countl_zero(a.significand()), sb = std::countl_zero(b.significand());
    const std::uint64_t ma = a.significand() << sa, mb = b.significand() << sb;
    const int shift = ma >= mb ? 63 : 64;
    const u128 num = u128{ma} << shift;
    const auto quotient = static_cast<std::uint64_t>(num / mb);
    const u128 rest = (num - u128{quotient} * mb) << 1;
    const bool guard = rest >= mb;
    const bool sticky = (guard ? rest - mb : rest) != 0;
    return rounded(neg, u128{quotient} << 2 | u128{guard} << 1 | sticky,
                   lsb(a) - sa - lsb(b) + sb - shift - 2);
}

} // namespace soft_detail

constexpr soft_extended soft_extended::encoded() const
{
    return is_double() ? soft_detail::widen(bits, soft_detail::binary64) : *this;
}

// RISC-V's conversions between float and double give the canonical NaN
// for every NaN, so there a NaN is converted by its bits, quieted with its
// sign and payload kept as every other machine converts it. Other values
// convert exactly or round once in the hardware, as anywhere.
#if defined(__riscv)
constexpr bool canonical_nans = true;
#else
constexpr bool canonical_nans = false;
#endif

constexpr std::uint64_t soft_extended::double_bits(float f)
{
    if (canonical_nans && f != f) {
        const auto b = std::uint64_t{gravdemo::bit_cast<std::uint32_t>(f)};
        return (b >> 31) << 63 | std::uint64_t{0xfff} << 51 | (b & 0x3fffff) << 29;
    }
    return gravdemo::bit_cast<std::uint64_t>(double{f});
}

constexpr soft_extended::operator float() const
{
    if (is_double() && !(canonical_nans && as_double() != as_double()))
        return static_cast<float>(as_double());
    return gravdemo::bit_cast<float>(static_cast<std::uint32_t>(soft_detail::narrow(*this, soft_detail::binary32)));
}

constexpr soft_extended::operator double() const
{
    if (is_double())
        return as_double();
    return gravdemo::bit_cast<double>(soft_detail::narrow(*this, soft_detail::binary64));
}
