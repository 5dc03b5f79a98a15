// The software extended type's operators. An operator does not compute: it
// returns the expression, and the value is worked out where the expression
// is used. Stored as a float or handed on as a double, the expression is
// first computed in plain double arithmetic with a bound on how far that
// result, and the x87's, can lie from the exact value; when no rounding
// boundary of the float or double lies within the bound, both round to the
// same value and the double one is taken. Otherwise, and whenever an
// extended value is wanted, the expression is computed in the x87's format,
// one rounding per operation as the x87 does it.
//
// The bound is there for speed: a velocity update done wholly in the
// software format costs several times the x87's frame, and nearly every
// expression it has is decided by the double arithmetic.
#pragma once

#include "bit_cast.h"
#include "soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <limits>

namespace soft_detail {

enum class Op { add, sub, mul, div };

} // namespace soft_detail

template <soft_detail::Op op, class L, class R>
struct soft_expression;

namespace soft_detail {

template <class T>
struct is_expression : std::false_type {};
template <Op op, class L, class R>
struct is_expression<soft_expression<op, L, R>> : std::true_type {};

template <class T>
concept soft = std::same_as<T, soft_extended> || is_expression<T>::value;

// What may stand beside an extended value: floats, doubles and ints are
// exact in the x87's format.
template <class T>
concept operand = soft<T> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int>;

// The value at the x87's precision.
constexpr soft_extended value(soft_extended a)
{
    return a;
}

// A float or double that stands in an expression as itself is the x87's
// memory operand, as GCC's optimised x86-64 builds take it (fadds, fmuls,
// fdivrs): a signalling NaN reaches the operation unquieted and so gives
// way to a quiet NaN beside it. One made extended by a cast is loaded
// first, and quiet.
constexpr soft_extended value(float a)
{
    return widen(gravdemo::bit_cast<std::uint32_t>(a), binary32, true);
}

constexpr soft_extended value(double a)
{
    return widen(gravdemo::bit_cast<std::uint64_t>(a), binary64, true);
}

constexpr soft_extended value(int a)
{
    return soft_extended(a);
}

template <Op op, class L, class R>
constexpr soft_extended value(const soft_expression<op, L, R>& e)
{
    const soft_extended a = value(e.l), b = value(e.r);
    switch (op) {
    case Op::add: return add(a, b, false);
    case Op::sub: return add(a, b, true);
    case Op::mul: return multiply(a, b);
    case Op::div: return divide(a, b);
    }
    return a;
}

// The biased exponent field of a double, and its significand with the
// integer bit a normal one implies.
[[gnu::always_inline]] inline int field(double v)
{
    const auto bits = gravdemo::bit_cast<std::uint64_t>(v);
    return static_cast<int>(bits >> binary64.fraction_bits()) & binary64.special_field();
}

[[gnu::always_inline]] inline std::uint64_t significand(double v)
{
    const std::uint64_t fraction = gravdemo::bit_cast<std::uint64_t>(v) & binary64.fraction_mask();
    return field(v) ? fraction | std::uint64_t{1} << binary64.fraction_bits() : fraction;
}

// An expression's value as the double arithmetic gives it, and what is
// proven of the x87's result X for the same expression.
//
// Invariants, for every Approx an operand or operator gives:
// - |X - v| <= e() = absolute + |v| * relative, to first order: a part
//   that does not scale with v (a sum's inexact operand, the roundings
//   below the normal doubles) and one that does (this expression's own
//   roundings), kept apart so that constant factors fold into one. An
//   infinite or NaN bound proves nothing and declines the shortcut.
// - |X - v| <= for_product * |v| as well: a bound relative to |v| alone,
//   the one a product takes for its operand. It is infinite where none is
//   kept: a sum, an extended value outside the normal doubles, a product
//   not known to lie far inside them. A product of such an operand
//   declines.
// - nearest: X is the exact value and v the double nearest it, so that X
//   stored as a double is v even on a midpoint.
// - digits <= 53: X has at most that many significant bits and v is X
//   exactly; then all three bounds are 0 and nearest holds. Otherwise
//   digits is 64 and X may be any extended value.
// - a finite nonzero v, and a finite nonzero X, lie in [2^lo, 2^(hi + 1)).
//
// digits, lo and hi are known where the expression is formed, and so
// folded away by the compiler: a float is 24 digits between 2^-149 and
// 2^128, so the product of two is exact, and quotients and products of such
// values can neither overflow nor lose bits below the smallest normal
// double.
struct Approx {
    double v, absolute, relative, for_product;
    bool nearest;
    int digits, lo, hi;

    [[gnu::always_inline]] bool exact() const { return digits <= binary64.digits; }
    [[gnu::always_inline]] double e() const { return plus(absolute, std::fabs(v) * relative); }

    // c + x, without adding a zero known where the expression is formed.
    [[gnu::always_inline]] static double plus(double c, double x)
    {
        return __builtin_constant_p(c) && c == 0 ? x : c + x;
    }
};

// What an operand known exact can be: at most digits significant bits, and
// when finite and nonzero a size in [2^lo, 2^(hi + 1)).
struct Values {
    int digits, lo, hi;
};

constexpr Values values(Format f)
{
    return {f.digits, f.lsb_min(), f.e_max};
}

constexpr Values float_values = values(binary32), double_values = values(binary64);
// An int's magnitude is at most 2^31, which is -INT_MIN's.
constexpr Values int_values{std::numeric_limits<int>::digits, 0, std::numeric_limits<int>::digits};

// What a value held as a double can be, by what it was. The digits are read
// as the kind's number: selected with the sizes, they make GCC's estimate of
// the conversions too large to inline them where the expression is formed.
constexpr Values values(Held h)
{
    const Values s = h == Held::float_value ? float_values : h == Held::int_value ? int_values : double_values;
    return {static_cast<int>(h), s.lo, s.hi};
}
static_assert(values(Held::float_value).digits == float_values.digits &&
              values(Held::int_value).digits == int_values.digits &&
              values(Held::double_value).digits == double_values.digits);

constexpr double never = std::numeric_limits<double>::infinity();

// 2^e, as a constant.
constexpr double pow2(int e)
{
    double p = 1;
    for (; e > 0; --e)
        p *= 2;
    for (; e < 0; ++e)
        p /= 2;
    return p;
}

// The largest relative rounding error of one double operation and of one
// x87 operation, half a unit in the last place of digits bits, each
// doubled, which also covers how far the result's size can lie from the
// operands' (the rounding is relative to the exact result).
constexpr double double_error = 2 * pow2(-binary64.digits);
constexpr double x87_error = 2 * pow2(-x87.digits);

// The most a double's last place can be, relative to its size.
constexpr double last_place = pow2(-binary64.fraction_bits());

// More than the rounding error of a double result below the smallest
// normal, where a relative bound does not hold: sixteen units of a
// denormal's last place, where a rounding is at most half of one.
constexpr double below_normal = 16 * pow2(binary64.lsb_min());

// Where a relative bound holds through further products: far inside the
// normal doubles, whose range is 2^-1022 to 2^1024. The room, 62 binades
// above the bottom and 64 below the top, is a margin, not a limit.
constexpr int inside_lo = -960, inside_hi = 960;
constexpr double inside_min = pow2(inside_lo), inside_max = pow2(inside_hi);

// A relative bound this small is kept to first order: products of two such
// errors are below 2^-40.
constexpr double first_order = pow2(-20);

constexpr Approx exact(double v, Values s)
{
    return {v, 0, 0, 0, true, s.digits, s.lo, s.hi};
}

[[gnu::always_inline]] inline Approx approx(float a)
{
    return exact(a, float_values);
}

[[gnu::always_inline]] inline Approx approx(int a)
{
    return exact(a, int_values);
}

// A double's size is known when it is a constant, such as a factor written
// in the expression.
[[gnu::always_inline]] inline Approx approx(double a)
{
    if (__builtin_constant_p(a)) {
        const int e = field(a);
        if (e > 0 && e < binary64.special_field())
            return exact(a, {binary64.digits, e - binary64.e_max, e - binary64.e_max});
    }
    return exact(a, double_values);
}

// An extended value as a double: exact when it is held as one, otherwise
// cut to the 53 bits of a normal double, less than one unit of the
// double's last place away. Outside the normal doubles v says nothing, and
// X may have any size the x87's format has.
[[gnu::always_inline]] inline Approx approx(soft_extended a)
{
    if (a.is_double())
        return exact(a.as_double(), values(a.held()));
    const int e = exponent(a) - x87.e_max;
    const std::uint64_t m = a.significand();
    constexpr int cut = x87.digits - binary64.digits;
    constexpr std::uint64_t dropped = (std::uint64_t{1} << cut) - 1;
    if (e < binary64.e_min() || e > binary64.e_max || !(m & top))
        return {0, never, 0, never, false, x87.digits, x87.lsb_min(), x87.e_max};
    const std::uint64_t bits = std::uint64_t{negative(a)} << binary64.sign_bit() |
                               std::uint64_t(e + binary64.e_max) << binary64.fraction_bits() |
                               ((m >> cut) & binary64.fraction_mask());
    const double v = gravdemo::bit_cast<double>(bits);
    const double r = (m & dropped) ? double_error : 0;
    return {v, 0, r, r, false, x87.digits, binary64.e_min(), binary64.e_max};
}

// The bounds are first-order: the terms left out (products of relative
// errors, each kept below first_order) and the rounding of the bounds' own
// arithmetic stay far below this margin.
constexpr double safety = 1 + pow2(-16);

// Whether v + err, the exact sum of two doubles with v the double sum and
// err its rounding error, fits the x87's 64 bits: then the x87's sum is
// exact. err's lowest bit must lie no more than 63 places below v's top,
// that is its lowest bit's field plus the 63 - 52 places the x87 keeps
// below a double's last place must reach v's field.
inline bool fits_x87(double v, double err)
{
    if (err == 0)
        return true;
    if (err != err)
        return false;
    constexpr int below = x87.fraction_bits() - binary64.fraction_bits();
    // Denormals share the smallest normal's field.
    const int ev = std::max(field(v), 1), ee = std::max(field(err), 1);
    return ee + std::countr_zero(significand(err)) + below >= ev;
}

// The bound of a sum's inexact operand, the other being exact. No
// expression the program forms adds two inexact ones, and such a sum
// declines.
[[gnu::always_inline]] inline double inexact_bound(const Approx& a, const Approx& b)
{
    if (a.exact())
        return b.e();
    return b.exact() ? a.e() : never;
}

template <Op op, class L, class R>
[[gnu::always_inline]] inline Approx approx(const soft_expression<op, L, R>& e)
{
    const Approx a = approx(e.l), b = approx(e.r);
    if constexpr (op == Op::add || op == Op::sub) {
        const double bv = op == Op::add ? b.v : -b.v;
        const double v = a.v + bv;
        // Less than 2^(h + 2), h the larger of the operands' hi, which a
        // rounding can reach.
        const int hi = std::max(a.hi, b.hi) + 2;
        // With an inexact operand the x87's sum may cancel to any size its
        // format has, and so may the double sum, to any of a double's.
        if (!a.exact() || !b.exact())
            return {v, inexact_bound(a, b), double_error + x87_error, never, false, x87.digits,
                    x87.lsb_min(), hi};
        // Two exact operands: a multiple of the smaller one's last place,
        // less than 2^(ea + 2), so 25 + (ea - eb) bits for two floats
        // with ea >= eb. When they fit a double, v is the exact sum: an
        // operand's room is how far its top may lie below the other's with
        // the sum, its carry included, in a double's 53 bits. The biased
        // exponents serve for zeros and denormals too. Bounding b's by the
        // largest finite field less one and less its room keeps both below
        // the largest finite field, so that the sum, its carry taking it at
        // most one field up, is finite too.
        const int room_a = binary64.fraction_bits() - a.digits, room_b = binary64.fraction_bits() - b.digits;
        const int lo = std::min(a.lo - a.digits, b.lo - b.digits) + 1;
        if (room_a >= 0 && room_b >= 0) {
            const int fa = field(a.v), fb = field(b.v);
            if (static_cast<unsigned>(fa - fb + room_a) <= static_cast<unsigned>(room_a + room_b) &&
                fb <= binary64.special_field() - 2 - room_b)
                return {v, 0, 0, 0, true, binary64.digits, lo, hi - 1};
        }
        // The double sum's rounding error, exactly (Knuth's two-sum).
        const double back = v - a.v;
        const double err = (a.v - (v - back)) + (bv - back);
        if (fits_x87(v, err))
            return {v, std::fabs(err), 0, never, true, x87.digits, lo, hi};
        return {v, std::fabs(err), x87_error, never, false, x87.digits, lo, hi};
    } else {
        const double v = op == Op::mul ? a.v * b.v : a.v / b.v;
        const double m = std::fabs(v);
        // A finite nonzero result's range, one place wider for the
        // roundings.
        const int lo = (op == Op::mul ? a.lo + b.lo : a.lo - b.hi - 1) - 1;
        const int hi = (op == Op::mul ? a.hi + b.hi + 1 : a.hi - b.lo) + 1;
        if (op == Op::mul && a.digits + b.digits <= binary64.digits && lo >= binary64.e_min() &&
            hi <= binary64.e_max)
            return {v, 0, 0, 0, true, a.digits + b.digits, lo, hi};
        // The relative bound holds while the operands' do, to first order
        // while it stays small, and through further products while the
        // result stays far inside the normal doubles. A sum's operand has
        // none (for_product is infinite) and declines, unless exact: no
        // expression the program forms multiplies or divides a sum.
        const double r = a.for_product + b.for_product + (double_error + x87_error);
        if (!(r < first_order))
            return {v, never, 0, never, false, x87.digits, lo, hi};
        const bool inside = (lo >= inside_lo && hi <= inside_hi) || (m >= inside_min && m <= inside_max);
        return {v, lo < binary64.e_min() ? below_normal : 0, r, inside ? r : never, false, x87.digits, lo, hi};
    }
}

// The next double below a positive one.
inline double below(double a)
{
    return gravdemo::bit_cast<double>(gravdemo::bit_cast<std::uint64_t>(a) - 1);
}

// Whether the double arithmetic's float or double result, in out, is
// provably the x87's.
[[gnu::always_inline]] inline bool decided(const Approx& a, float& out)
{
    // Rounding to float is monotonic: when both ends of the interval round
    // to the same float, so does everything in it, X too. Widened by one
    // unit of v's last place, the ends stay outside the interval however
    // their own subtraction and addition round. A NaN declines.
    const double w = Approx::plus(a.absolute * safety, std::fabs(a.v) * (a.relative * safety + last_place));
    const auto lo = static_cast<float>(a.v - w), hi = static_cast<float>(a.v + w);
    out = lo;
    return gravdemo::bit_cast<std::uint32_t>(lo) == gravdemo::bit_cast<std::uint32_t>(hi) && lo == lo;
}

[[gnu::always_inline]] inline bool decided(const Approx& a, double& out)
{
    out = a.v;
    if (a.nearest)
        return true;
    const double tol = a.e() * safety;
    if (tol == 0)
        return a.v == a.v;
    // Rounding to nearest changes only halfway to v's neighbours, which
    // X, within tol of v, must not reach. The neighbour below a finite
    // positive double is never farther than the one above.
    const double v = std::fabs(a.v);
    const auto bits = gravdemo::bit_cast<std::uint64_t>(v);
    return bits - 1 < gravdemo::bit_cast<std::uint64_t>(never) - 1 && v - below(v) > 2 * tol;
}

} // namespace soft_detail

// The shortcut, the one place it is decided: whether the double
// arithmetic's float or double result of e, in out, is provably the x87's.
template <class T, class E>
    requires soft_detail::is_expression<E>::value
[[gnu::always_inline]] inline bool soft_shortcut(const E& e, T& out)
{
    return soft_detail::decided(soft_detail::approx(e), out);
}

// The conversions must be inlined where the expression is formed, which is
// where its operands' digits and ranges are known. GCC does so by itself,
// and told to, takes the fallback into the program's small helpers until
// they are too large to inline in turn; Clang does so only when told.
#if defined(__clang__)
#define GRAVDEMO_SOFT_INLINE [[gnu::always_inline]]
#else
#define GRAVDEMO_SOFT_INLINE
#endif

template <soft_detail::Op op, class L, class R>
struct soft_expression {
    L l;
    R r;

    constexpr operator soft_extended() const { return soft_detail::value(*this); }

    GRAVDEMO_SOFT_INLINE explicit operator float() const { return shortcut_or_computed<float>(); }
    GRAVDEMO_SOFT_INLINE explicit operator double() const { return shortcut_or_computed<double>(); }

private:
    // The shortcut's result, or the x87 format's where it declines.
    template <class T>
    [[gnu::always_inline]] T shortcut_or_computed() const
    {
        T out;
        if (soft_shortcut(*this, out)) [[likely]]
            return out;
        return static_cast<T>(soft_detail::value(*this));
    }
};

template <soft_detail::operand L, soft_detail::operand R>
    requires soft_detail::soft<L> || soft_detail::soft<R>
constexpr soft_expression<soft_detail::Op::add, L, R> operator+(L a, R b)
{
    return {a, b};
}

template <soft_detail::operand L, soft_detail::operand R>
    requires soft_detail::soft<L> || soft_detail::soft<R>
constexpr soft_expression<soft_detail::Op::sub, L, R> operator-(L a, R b)
{
    return {a, b};
}

template <soft_detail::operand L, soft_detail::operand R>
    requires soft_detail::soft<L> || soft_detail::soft<R>
constexpr soft_expression<soft_detail::Op::mul, L, R> operator*(L a, R b)
{
    return {a, b};
}

template <soft_detail::operand L, soft_detail::operand R>
    requires soft_detail::soft<L> || soft_detail::soft<R>
constexpr soft_expression<soft_detail::Op::div, L, R> operator/(L a, R b)
{
    return {a, b};
}
