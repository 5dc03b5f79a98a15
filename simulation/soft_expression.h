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
#include <optional>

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

template <class T>
    requires std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int>
constexpr soft_extended value(T a)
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

// A double result v of an expression, with a bound e on its distance from
// the x87's result X. Products and quotients also carry the bound relative
// to |v| (r): relative errors are what add up through them. An infinite or
// NaN bound declines. nearest: X is the exact value and v the double
// nearest it, so that X stored as a double is v even on a midpoint.
struct Approx {
    double v, e, r;
    bool nearest = false;
};

constexpr double never = std::numeric_limits<double>::infinity();

// The largest relative rounding error of one double operation and of one
// x87 operation, each doubled, which also covers how far the result's size
// can lie from the operands' (the rounding is relative to the exact result).
constexpr double double_error = 0x1p-52;
constexpr double x87_error = 0x1p-63;

template <class T>
    requires std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int>
[[gnu::always_inline]] inline Approx approx(T a)
{
    return {static_cast<double>(a), 0, 0};
}

// An extended value as a double: exact when it is held as one, otherwise
// cut to the 53 bits of a normal double, less than one unit of the
// double's last place away.
[[gnu::always_inline]] inline Approx approx(soft_extended a)
{
    if (a.is_double())
        return {a.as_double(), 0, 0};
    const int e = exponent(a) - 16383;
    const std::uint64_t m = a.significand();
    if (e < -1022 || e > 1023 || !(m >> 63))
        return {0, never, never};
    const std::uint64_t bits = std::uint64_t{negative(a)} << 63 |
                               std::uint64_t(e + 1023) << 52 | ((m >> 11) & ((std::uint64_t{1} << 52) - 1));
    const double v = gravdemo::bit_cast<double>(bits);
    const double r = (m & 0x7ff) ? double_error : 0;
    return {v, std::fabs(v) * r, r};
}

// The bounds are first-order: the terms left out (products of relative
// errors, each kept below 2^-20) and the rounding of the bounds' own
// arithmetic stay far below this margin.
constexpr double safety = 1 + 0x1p-16;

// Whether v + err, the exact sum of two doubles with v the double sum and
// err its rounding error, fits the x87's 64 bits: then the x87's sum is
// exact. err's lowest bit must lie no more than 63 places below v's top.
inline bool fits_x87(double v, double err)
{
    if (err == 0)
        return true;
    if (err != err)
        return false;
    const auto bv = gravdemo::bit_cast<std::uint64_t>(v), be = gravdemo::bit_cast<std::uint64_t>(err);
    const int ev = std::max(static_cast<int>(bv >> 52 & 0x7ff), 1);
    const int ee = static_cast<int>(be >> 52 & 0x7ff);
    const std::uint64_t me = (be & ((std::uint64_t{1} << 52) - 1)) | (ee ? std::uint64_t{1} << 52 : 0);
    return std::max(ee, 1) + std::countr_zero(me) + 11 >= ev;
}

template <class T>
constexpr bool is_sum = false;
template <class L, class R>
constexpr bool is_sum<soft_expression<Op::add, L, R>> = true;
template <class L, class R>
constexpr bool is_sum<soft_expression<Op::sub, L, R>> = true;

// An operand's bound relative to |v|.
template <class T>
[[gnu::always_inline]] inline double relative(const Approx& a)
{
    if constexpr (is_sum<T>)
        return a.e / std::fabs(a.v);
    else
        return a.r;
}

// Products and quotients always carry a rounding bound.
template <class T>
constexpr bool rounded_product = is_expression<T>::value && !is_sum<T>;

template <Op op, class L, class R>
[[gnu::always_inline]] inline Approx approx(const soft_expression<op, L, R>& e)
{
    const Approx a = approx(e.l), b = approx(e.r);
    if constexpr ((op == Op::add || op == Op::sub) && (rounded_product<L> || rounded_product<R>)) {
        // Already inexact: the sum's own rounding needs only its bound.
        const double v = op == Op::add ? a.v + b.v : a.v - b.v;
        return {v, a.e + b.e + std::fabs(v) * (double_error + x87_error), never};
    } else if constexpr (op == Op::add || op == Op::sub) {
        // The double sum's rounding error, exactly (Knuth's two-sum).
        const double bv = op == Op::add ? b.v : -b.v;
        const double v = a.v + bv;
        const double back = v - a.v;
        const double err = (a.v - (v - back)) + (bv - back);
        if (a.e == 0 && b.e == 0 && fits_x87(v, err))
            return {v, std::fabs(err), never, true};
        return {v, a.e + b.e + std::fabs(err) + std::fabs(v) * x87_error, never};
    } else {
        const double v = op == Op::mul ? a.v * b.v : a.v / b.v;
        const double m = std::fabs(v);
        // The relative bound holds for a normal double result, and to first
        // order while it stays small.
        double r = relative<L>(a) + relative<R>(b) + (double_error + x87_error);
        if (!(m >= 0x1p-960 && m <= 0x1p960 && r < 0x1p-20))
            r = never;
        return {v, r * m, r};
    }
}

// The next double above a positive one (step 1) or below it (step -1).
inline double neighbour(double a, int step)
{
    return gravdemo::bit_cast<double>(gravdemo::bit_cast<std::uint64_t>(a) + step);
}

} // namespace soft_detail

// The double arithmetic's float or double result of e when it is provably
// the x87's; nothing when the x87's may differ.
template <class T, class E>
    requires soft_detail::is_expression<E>::value
[[gnu::always_inline]] inline std::optional<T> soft_shortcut(const E& e)
{
    using namespace soft_detail;
    const Approx r = approx(e);
    const double tol = r.e * safety;
    if (tol == 0 || (std::same_as<T, double> && r.nearest))
        return static_cast<T>(r.v);
    if constexpr (std::same_as<T, float>) {
        // Rounding to float is monotonic: when both ends of the interval
        // round to the same float, so does everything in it, X too. Widened
        // by one unit of v's last place, the ends stay outside the interval
        // however their own subtraction and addition round.
        const double w = tol + std::fabs(r.v) * 0x1p-52;
        const auto lo = static_cast<float>(r.v - w), hi = static_cast<float>(r.v + w);
        if (lo == hi && gravdemo::bit_cast<std::uint32_t>(lo) == gravdemo::bit_cast<std::uint32_t>(hi))
            return lo;
    } else {
        // Rounding to nearest changes only halfway to v's neighbours, which
        // X, within tol of v, must not reach.
        const double v = std::fabs(r.v);
        if (v > 0 && v < std::numeric_limits<double>::max() && neighbour(v, 1) - v > 2 * tol &&
            v - neighbour(v, -1) > 2 * tol)
            return r.v;
    }
    return std::nullopt;
}

template <soft_detail::Op op, class L, class R>
struct soft_expression {
    L l;
    R r;

    constexpr operator soft_extended() const { return soft_detail::value(*this); }

    explicit operator float() const
    {
        const std::optional<float> f = soft_shortcut<float>(*this);
        return f ? *f : static_cast<float>(soft_detail::value(*this));
    }

    explicit operator double() const
    {
        const std::optional<double> d = soft_shortcut<double>(*this);
        return d ? *d : static_cast<double>(soft_detail::value(*this));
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
