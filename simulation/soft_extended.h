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
#include <limits>
#include <utility>

namespace soft_detail {

// A binary format as IEEE 754 describes it, and as LLVM's APFloat holds it
// (fltSemantics): its precision and e_max, the exponent of its largest
// finite values (IEEE 754's emax, which is also the bias). Everything else
// follows from the two, and every constant of the arithmetic is written
// from them where it is used.
struct Format {
    int digits, e_max;

    // Stored bits below the integer bit: in the x87's format the integer bit
    // is stored above them, in float and double it is implied.
    constexpr int fraction_bits() const { return digits - 1; }
    constexpr std::uint64_t fraction_mask() const { return (std::uint64_t{1} << fraction_bits()) - 1; }
    // The smallest normal exponent, and the weight of a denormal's last bit.
    constexpr int e_min() const { return 1 - e_max; }
    constexpr int lsb_min() const { return e_min() - fraction_bits(); }
    // The biased exponent field, e_max being the bias: from 1 to 2 e_max for
    // normals, 0 for zeros and denormals, all ones (2 e_max + 1) for
    // infinities and NaNs, so that this field also masks the exponent; the
    // sign above it.
    constexpr int special_field() const { return 2 * e_max + 1; }
    constexpr int exponent_bits() const { return std::bit_width(static_cast<unsigned>(special_field())); }
    // Where float and double keep the sign; the x87's is above its exponent
    // in the sign-and-exponent word.
    constexpr int sign_bit() const { return fraction_bits() + exponent_bits(); }
};
constexpr Format x87{64, 16383};
constexpr Format binary64{53, 1023};
constexpr Format binary32{24, 127};

// The C++ library's description of float and double (its max_exponent and
// min_exponent are one more than e_max and e_min, for a significand in
// [0.5, 1)), and the x87's 15-bit exponent.
static_assert(binary64.digits == std::numeric_limits<double>::digits &&
              binary64.e_max + 1 == std::numeric_limits<double>::max_exponent &&
              binary64.e_min() + 1 == std::numeric_limits<double>::min_exponent);
static_assert(binary32.digits == std::numeric_limits<float>::digits &&
              binary32.e_max + 1 == std::numeric_limits<float>::max_exponent &&
              binary32.e_min() + 1 == std::numeric_limits<float>::min_exponent);
static_assert(x87.exponent_bits() == 15);

// What a value is held as: encoded in the x87's format, or as the double
// that a float, an int or a double is exactly. Each kind is numbered by the
// significant bits its values have at most (soft_expression.h reads them).
enum class Held : std::uint8_t {
    encoded = 0,
    float_value = binary32.digits,
    int_value = std::numeric_limits<int>::digits,
    double_value = binary64.digits,
};

} // namespace soft_detail

class soft_extended {
public:
    constexpr soft_extended() = default;
    // A float, double or int is held as the double it is exactly, with what
    // it was, and encoded only when an operation needs the x87's form.
    constexpr soft_extended(float f) : bits(double_bits(f)), held_as(soft_detail::Held::float_value) {}
    constexpr soft_extended(double v)
        : bits(gravdemo::bit_cast<std::uint64_t>(v)), held_as(soft_detail::Held::double_value)
    {
    }
    constexpr soft_extended(int i)
        : bits(gravdemo::bit_cast<std::uint64_t>(double(i))), held_as(soft_detail::Held::int_value)
    {
    }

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

    // Whether the value is held as a double, that double, and what it was.
    constexpr bool is_double() const { return held_as != soft_detail::Held::encoded; }
    constexpr double as_double() const { return gravdemo::bit_cast<double>(bits); }
    constexpr soft_detail::Held held() const { return held_as; }

private:
    static constexpr std::uint64_t double_bits(float f);

    // Sixteen bytes, which pass in two registers: the significand or the
    // double's bits, the sign and exponent, and what the value is held as.
    std::uint64_t bits = 0;
    std::uint16_t se = 0;
    soft_detail::Held held_as = soft_detail::Held::encoded;
};

namespace soft_detail {

__extension__ using u128 = unsigned __int128;
constexpr int u128_bits = 8 * sizeof(u128);

// The x87's significand has its integer bit on top, and a NaN's quiet bit
// below it.
constexpr std::uint64_t top = std::uint64_t{1} << x87.fraction_bits();
constexpr std::uint64_t quiet = top >> 1;

// A finite value m * 2^lsb, rounded to a format: m has its top bit at
// digits - 1 unless the value is denormal (then lsb is lsb_min) or zero.
struct Rounded {
    std::uint64_t m;
    int lsb;
    bool overflow;
};

// The place of v's top bit, read from its two 64-bit halves.
constexpr int msb(u128 v)
{
    constexpr int half = u128_bits / 2;
    const auto hi = static_cast<std::uint64_t>(v >> half), lo = static_cast<std::uint64_t>(v);
    return hi ? u128_bits - 1 - std::countl_zero(hi) : half - 1 - std::countl_zero(lo);
}

// Rounds v * 2^q (v > 0) to nearest, ties to even, in format f: every
// operation, and every conversion of an encoded value to float or double,
// rounds here and nowhere else. v may carry a sticky bit: its last bit set
// for anything nonzero dropped below it, as long as that bit lies below
// half the result's last place.
constexpr Rounded round(u128 v, int q, Format f)
{
    int lsb = msb(v) + q - f.fraction_bits();
    if (lsb < f.lsb_min())
        lsb = f.lsb_min();
    const int shift = lsb - q;
    u128 m;
    if (shift <= 0) {
        m = v << -shift;
    } else if (shift >= u128_bits) {
        // All of v below the last place: 1 only for more than half of it.
        m = shift == u128_bits && v > (u128{1} << (u128_bits - 1));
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
    const bool normal = (m >> f.fraction_bits()) != 0;
    return {static_cast<std::uint64_t>(m), lsb, normal && lsb + f.fraction_bits() > f.e_max};
}

constexpr bool negative(soft_extended a)
{
    return (a.sign_exponent() >> x87.exponent_bits()) != 0;
}

constexpr int exponent(soft_extended a)
{
    return a.sign_exponent() & x87.special_field();
}

constexpr bool special(soft_extended a)
{
    return exponent(a) == x87.special_field();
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
    return (e ? e : 1) - x87.e_max - x87.fraction_bits();
}

constexpr soft_extended make(bool neg, int e, std::uint64_t m)
{
    return soft_extended::from_bits(static_cast<std::uint16_t>(neg << x87.exponent_bits() | e), m);
}

constexpr soft_extended zero(bool neg)
{
    return make(neg, 0, 0);
}

constexpr soft_extended infinity(bool neg)
{
    return make(neg, x87.special_field(), top);
}

// What an invalid operation gives with no NaN among its operands.
constexpr soft_extended default_nan = make(true, x87.special_field(), top | quiet);

constexpr soft_extended rounded(bool neg, u128 v, int q)
{
    const Rounded r = round(v, q, x87);
    if (r.overflow)
        return infinity(neg);
    return make(neg, r.m & top ? r.lsb + x87.fraction_bits() + x87.e_max : 0, r.m);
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

// Bits below the larger operand's last place in a sum: the two 64-bit
// significands side by side in 128 bits, with the top two left for the
// carry and clear. Far more than the rounding needs (a guard bit and a
// sticky bit below it, even when the sum cancels one bit); a smaller
// operand shifted by spare + 64 places or more is only its sticky bit.
constexpr int spare = u128_bits - 2 - x87.digits;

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
    int la = lsb(a), lb = lsb(b);
    u128 ma = u128{a.significand()} << spare, mb = u128{b.significand()} << spare;
    if (la < lb || (la == lb && ma < mb)) {
        std::swap(la, lb);
        std::swap(ma, mb);
        std::swap(na, nb);
    }
    const int d = la - lb;
    if (d >= spare + x87.digits)
        mb = 1;
    else if (d > 0)
        mb = (mb >> d) | ((mb & ((u128{1} << d) - 1)) != 0);
    if (na == nb)
        return rounded(na, ma + mb, la - spare);
    return ma == mb ? zero(false) : rounded(na, ma - mb, la - spare);
}

// An IEEE binary value of format f from its bits: exact. A signalling NaN
// is quieted, as the x87's load quiets it, unless it is taken as the
// operand of an operation, which sees it signalling.
constexpr soft_extended widen(std::uint64_t bits, Format f, bool operand = false)
{
    const bool neg = (bits >> f.sign_bit()) & 1;
    const int e = static_cast<int>(bits >> f.fraction_bits()) & f.special_field();
    const std::uint64_t fraction = bits & f.fraction_mask();
    std::uint64_t m = fraction << (x87.fraction_bits() - f.fraction_bits());
    if (e == f.special_field())
        return make(neg, x87.special_field(), top | (fraction && !operand ? quiet : 0) | m);
    if (e == 0 && fraction == 0)
        return zero(neg);
    if (e)
        m |= top;
    const int shift = std::countl_zero(m);
    return make(neg, (e ? e : 1) - f.e_max + x87.e_max - shift, m << shift);
}

// The bits of an IEEE binary value of format f: a NaN keeps its sign and
// the top of its payload, quieted; a number rounds once.
constexpr std::uint64_t narrow(soft_extended a, Format f)
{
    a = a.encoded();
    const std::uint64_t sign = std::uint64_t{negative(a)} << f.sign_bit();
    const std::uint64_t inf = sign | std::uint64_t(f.special_field()) << f.fraction_bits();
    if (special(a)) {
        if (!is_nan(a))
            return inf;
        const std::uint64_t payload = a.significand() >> (x87.fraction_bits() - f.fraction_bits());
        return inf | std::uint64_t{1} << (f.fraction_bits() - 1) | (payload & f.fraction_mask());
    }
    if (is_zero(a))
        return sign;
    const Rounded r = round(a.significand(), lsb(a), f);
    if (r.overflow)
        return inf;
    // A denormal's field is 0; a normal's integer bit is implied.
    if (r.m >> f.fraction_bits() == 0)
        return sign | r.m;
    return sign | std::uint64_t(r.lsb + f.fraction_bits() + f.e_max) << f.fraction_bits() |
           (r.m & f.fraction_mask());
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
    // Both significands with their top bit set, and the quotient's 64 bits,
    // from a numerator shifted so that ma / mb, in [1/2, 2), lands in
    // [2^63, 2^64); then a guard bit and a sticky bit.
    const int sa = std::countl_zero(a.significand()), sb = std::countl_zero(b.significand());
    const std::uint64_t ma = a.significand() << sa, mb = b.significand() << sb;
    const int shift = ma >= mb ? x87.fraction_bits() : x87.digits;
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
    using soft_detail::binary32, soft_detail::binary64;
    if (canonical_nans && f != f) {
        const auto b = std::uint64_t{gravdemo::bit_cast<std::uint32_t>(f)};
        // The payload below float's quiet bit, moved to the top of double's
        // fraction under its quiet bit, which is set.
        const std::uint64_t payload = b & (binary32.fraction_mask() >> 1);
        return (b >> binary32.sign_bit()) << binary64.sign_bit() |
               std::uint64_t(binary64.special_field()) << binary64.fraction_bits() |
               std::uint64_t{1} << (binary64.fraction_bits() - 1) |
               payload << (binary64.fraction_bits() - binary32.fraction_bits());
    }
    return gravdemo::bit_cast<std::uint64_t>(double{f});
}

constexpr soft_extended::operator float() const
{
    if (is_double() && !(canonical_nans && as_double() != as_double()))
        return static_cast<float>(as_double());
    const std::uint64_t b = soft_detail::narrow(*this, soft_detail::binary32);
    return gravdemo::bit_cast<float>(static_cast<std::uint32_t>(b));
}

constexpr soft_extended::operator double() const
{
    if (is_double())
        return as_double();
    return gravdemo::bit_cast<double>(soft_detail::narrow(*this, soft_detail::binary64));
}
