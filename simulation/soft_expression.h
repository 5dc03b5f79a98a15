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

// A double result v of an expression whose exact value is R and whose
// x87 result is X, with bounds |v - R| <= ed and |X - R| <= ex. Products
// and quotients also carry their bounds relative to |v| (rd, rx): relative
// errors are what add up through them. An infinite or NaN bound declines.
// nearest: X is R itself and v the double nearest R, so that X stored as a
// double is v even when R lies on a midpoint.
struct Approx {
    double v, ed, ex, rd, rx;
    bool nearest = false;
};

constexpr double never = std::numeric_limits<double>::infinity();

template <class T>
    requires std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int>
[[gnu::always_inline]] inline Approx approx(T a)
{
    return {static_cast<double>(a), 0, 0, 0, 0};
}

// An extended value is used when it is exactly a normal double.
[[gnu::always_inline]] inline Approx approx(soft_extended a)
{
    if (a.is_double())
        return {a.as_double(), 0, 0, 0, 0};
    const int e = exponent(a) - 16383;
    const std::uint64_t m = a.significand();
    if (e < -1022 || e > 1023 || (m & 0x7ff) != 0 || !(m >> 63))
        return {0, never, never, never, never};
    const std::uint64_t bits = std::uint64_t{negative(a)} << 63 |
                               std::uint64_t(e + 1023) << 52 | ((m >> 11) & ((std::uint64_t{1} << 52) - 1));
    return {std::bit_cast<double>(bits), 0, 0, 0, 0};
}

// The largest relative rounding error of one double operation and of one
// x87 operation, each doubled, which also covers how far the result's size
// can lie from the operands' (the rounding is relative to the exact result).
constexpr double double_error = 0x1p-52;
constexpr double x87_error = 0x1p-63;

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
    const auto bv = std::bit_cast<std::uint64_t>(v), be = std::bit_cast<std::uint64_t>(err);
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

template <Op op, class L, class R>
[[gnu::always_inline]] inline Approx approx(const soft_expression<op, L, R>& e)
{
    const Approx a = approx(e.l), b = approx(e.r);
    if constexpr (op == Op::add || op == Op::sub) {
        // The double sum's rounding error, exactly (Knuth's two-sum).
        const double bv = op == Op::add ? b.v : -b.v;
        const double v = a.v + bv;
        const double back = v - a.v;
        const double err = (a.v - (v - back)) + (bv - back);
        if (a.ed == 0 && b.ed == 0 && a.ex == 0 && b.ex == 0 && fits_x87(v, err))
            return {v, std::fabs(err), 0, never, never, true};
        return {v, a.ed + b.ed + std::fabs(err), a.ex + b.ex + std::fabs(v) * x87_error, never, never};
    } else {
        const auto relative = []<class T>(const Approx& x, T*) {
            if constexpr (is_sum<T>)
                return Approx{x.v, x.ed, x.ex, x.ed / std::fabs(x.v), x.ex / std::fabs(x.v)};
            else
                return x;
        };
        const Approx ra = relative(a, static_cast<L*>(nullptr));
        const Approx rb = relative(b, static_cast<R*>(nullptr));
        const double v = op == Op::mul ? a.v * b.v : a.v / b.v;
        const double m = std::fabs(v);
        // The relative bounds hold for a normal double result, and to first
        // order while they stay small.
        double rd = ra.rd + rb.rd + double_error;
        if (!(m >= 0x1p-960 && m <= 0x1p960 && rd < 0x1p-20))
            rd = never;
        const double rx = ra.rx + rb.rx + x87_error;
        return {v, rd * m, rx * m, rd, rx};
    }
}

// The next value above a positive float or double (step 1) or below it
// (step -1), as a double.
inline double neighbour(float a, int step)
{
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) + step);
}

inline double neighbour(double a, int step)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(a) + step);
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
    const double tol = (r.ed + r.ex) * safety;
    const T t = static_cast<T>(r.v);
    if (tol == 0 || (std::same_as<T, double> && r.nearest))
        return t;
    // Rounding to nearest changes only at the midpoints between |t| and its
    // neighbours, which the interval around |v| must not reach.
    const T a = std::fabs(t);
    const double v = std::fabs(r.v);
    if (!(a > 0 && a < std::numeric_limits<T>::max()))
        return std::nullopt;
    if constexpr (std::same_as<T, float>) {
        const double up = (static_cast<double>(a) + neighbour(a, 1)) / 2;
        const double down = (static_cast<double>(a) + neighbour(a, -1)) / 2;
        if (up - v > tol && v - down > tol)
            return t;
    } else {
        // The midpoints of doubles are not doubles: the distance from v to
        // each is half the gap to its neighbour.
        if (neighbour(a, 1) - v > 2 * tol && v - neighbour(a, -1) > 2 * tol)
            return t;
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
