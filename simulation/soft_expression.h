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

// A double result v of an expression, with a bound e on its distance from
// the x87's result X, held as base + |v| * k so that constant factors fold
// into one. Products and quotients also carry the bound relative
// to |v| (r), which holds through further products while scaled: relative
// errors are what add up through them. An infinite or NaN bound declines.
// nearest: X is the exact value and v the double nearest it, so that X
// stored as a double is v even on a midpoint.
//
// What is known where the expression is formed, and so folded away by the
// compiler: an exact value (digits at most 53) has at most that many
// significant bits, and a finite nonzero |v|, like |X|, lies in
// [2^lo, 2^(hi + 1)). A float is 24 digits between 2^-149 and 2^128, so the
// product of two is exact, and quotients and products of such values can
// neither overflow nor lose bits below the smallest normal double.
struct Approx {
    double v, base, k, r;
    bool nearest, scaled;
    int digits, lo, hi;

    [[gnu::always_inline]] double e() const { return plus(base, std::fabs(v) * k); }

    // base + x, without adding a zero known where the expression is formed.
    [[gnu::always_inline]] static double plus(double base, double x)
    {
        return __builtin_constant_p(base) && base == 0 ? x : base + x;
    }
};

constexpr double never = std::numeric_limits<double>::infinity();

// The largest relative rounding error of one double operation and of one
// x87 operation, each doubled, which also covers how far the result's size
// can lie from the operands' (the rounding is relative to the exact result).
constexpr double double_error = 0x1p-52;
constexpr double x87_error = 0x1p-63;

// More than the rounding error of a double result below the smallest
// normal, where a relative bound does not hold.
constexpr double below_normal = 0x1p-1070;

// Where a relative bound holds through further products, with room left.
constexpr int scaled_lo = -960, scaled_hi = 960;

constexpr Approx exact(double v, int digits, int lo, int hi)
{
    return {v, 0, 0, 0, true, true, digits, lo, hi};
}

[[gnu::always_inline]] inline Approx approx(float a)
{
    return exact(a, 24, -149, 127);
}

[[gnu::always_inline]] inline Approx approx(int a)
{
    return exact(a, 31, 0, 31);
}

// A double's range is known when it is a constant, such as a factor
// written in the expression.
[[gnu::always_inline]] inline Approx approx(double a)
{
    if (__builtin_constant_p(a)) {
        const int e = static_cast<int>(gravdemo::bit_cast<std::uint64_t>(a) >> 52 & 0x7ff);
        if (e > 0 && e < 0x7ff)
            return exact(a, 53, e - 1023, e - 1023);
    }
    return exact(a, 53, -1074, 1023);
}

// An extended value as a double: exact when it is held as one, otherwise
// cut to the 53 bits of a normal double, less than one unit of the
// double's last place away.
[[gnu::always_inline]] inline Approx approx(soft_extended a)
{
    if (a.is_double()) {
        const int digits = a.held_digits();
        const Approx held = digits == 24 ? approx(0.0f) : digits == 31 ? approx(0) : approx(0.0);
        return exact(a.as_double(), digits, held.lo, held.hi);
    }
    const int e = exponent(a) - 16383;
    const std::uint64_t m = a.significand();
    if (e < -1022 || e > 1023 || !(m >> 63))
        return {0, never, 0, never, false, true, 64, -1022, 1023};
    const std::uint64_t bits = std::uint64_t{negative(a)} << 63 |
                               std::uint64_t(e + 1023) << 52 | ((m >> 11) & ((std::uint64_t{1} << 52) - 1));
    const double v = gravdemo::bit_cast<double>(bits);
    const double r = (m & 0x7ff) ? double_error : 0;
    return {v, 0, r, r, false, true, 64, -1022, 1023};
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

// An operand's bound relative to |v|.
[[gnu::always_inline]] inline double relative(const Approx& a, bool sum)
{
    return sum ? a.e() / std::fabs(a.v) : a.r;
}

// The sum of two bounds, of which an exact operand's adds nothing.
[[gnu::always_inline]] inline double bounds(const Approx& a, const Approx& b)
{
    if (a.digits <= 53)
        return b.digits <= 53 ? 0 : b.e();
    return b.digits <= 53 ? a.e() : a.e() + b.e();
}

template <class T>
constexpr bool is_sum = false;
template <class L, class R>
constexpr bool is_sum<soft_expression<Op::add, L, R>> = true;
template <class L, class R>
constexpr bool is_sum<soft_expression<Op::sub, L, R>> = true;

// The biased exponent of a double.
[[gnu::always_inline]] inline int field(double v)
{
    return static_cast<int>(gravdemo::bit_cast<std::uint64_t>(v) >> 52 & 0x7ff);
}

template <Op op, class L, class R>
[[gnu::always_inline]] inline Approx approx(const soft_expression<op, L, R>& e)
{
    const Approx a = approx(e.l), b = approx(e.r);
    if constexpr (op == Op::add || op == Op::sub) {
        const double bv = op == Op::add ? b.v : -b.v;
        const double v = a.v + bv;
        // Less than 2^(max + 2), which a rounding can reach.
        const int hi = std::max(a.hi, b.hi) + 2;
        if (a.digits > 53 || b.digits > 53)
            return {v, bounds(a, b), double_error + x87_error, never, false, true, 64, -1074, hi};
        // Two exact operands: a multiple of the smaller one's last place,
        // less than 2^(ea + 2), so 25 + (ea - eb) bits for two floats
        // with ea >= eb. When they fit a double, v is the exact sum. The
        // biased exponents serve for zeros and denormals too, and bound
        // b's keeps both operands finite.
        const int room_a = 52 - a.digits, room_b = 52 - b.digits;
        const int lo = std::min(a.lo - a.digits, b.lo - b.digits) + 1;
        if (room_a >= 0 && room_b >= 0) {
            const int fa = field(a.v), fb = field(b.v);
            if (static_cast<unsigned>(fa - fb + room_a) <= static_cast<unsigned>(room_a + room_b) &&
                fb <= 0x7fe - room_b)
                return {v, 0, 0, 0, true, true, 53, lo, hi - 1};
        }
        // The double sum's rounding error, exactly (Knuth's two-sum).
        const double back = v - a.v;
        const double err = (a.v - (v - back)) + (bv - back);
        if (fits_x87(v, err))
            return {v, std::fabs(err), 0, never, true, true, 64, lo, hi};
        return {v, std::fabs(err), x87_error, never, false, true, 64, lo, hi};
    } else {
        const double v = op == Op::mul ? a.v * b.v : a.v / b.v;
        const double m = std::fabs(v);
        // A finite nonzero result's range, one place wider for the
        // roundings.
        const int lo = (op == Op::mul ? a.lo + b.lo : a.lo - b.hi - 1) - 1;
        const int hi = (op == Op::mul ? a.hi + b.hi + 1 : a.hi - b.lo) + 1;
        if (op == Op::mul && a.digits + b.digits <= 53 && lo >= -1022 && hi <= 1023)
            return {v, 0, 0, 0, true, true, a.digits + b.digits, lo, hi};
        // The relative bound holds while the operands' do, to first order
        // while it stays small, and through further products while the
        // result stays far inside the normal doubles.
        const double r = relative(a, is_sum<L>) + relative(b, is_sum<R>) + (double_error + x87_error);
        const bool holds = a.scaled && b.scaled && r < 0x1p-20;
        const bool scaled = holds && ((lo >= scaled_lo && hi <= scaled_hi) || (m >= 0x1p-960 && m <= 0x1p960));
        if (!holds)
            return {v, never, 0, r, false, false, 64, lo, hi};
        return {v, lo < -1022 ? below_normal : 0, r, r, false, scaled, 64, lo, hi};
    }
}

// The next double above a positive one (step 1) or below it (step -1).
inline double neighbour(double a, int step)
{
    return gravdemo::bit_cast<double>(gravdemo::bit_cast<std::uint64_t>(a) + step);
}

// Whether the double arithmetic's float or double result, in out, is
// provably the x87's.
[[gnu::always_inline]] inline bool decided(const Approx& a, float& out)
{
    // Rounding to float is monotonic: when both ends of the interval round
    // to the same float, so does everything in it, X too. Widened by one
    // unit of v's last place, the ends stay outside the interval however
    // their own subtraction and addition round. A NaN declines.
    const double w = Approx::plus(a.base * safety, std::fabs(a.v) * (a.k * safety + 0x1p-52));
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
    return bits - 1 < gravdemo::bit_cast<std::uint64_t>(never) - 1 && v - neighbour(v, -1) > 2 * tol;
}

} // namespace soft_detail

// The double arithmetic's float or double result of e when it is provably
// the x87's; nothing when the x87's may differ.
template <class T, class E>
    requires soft_detail::is_expression<E>::value
[[gnu::always_inline]] inline std::optional<T> soft_shortcut(const E& e)
{
    T out;
    if (soft_detail::decided(soft_detail::approx(e), out))
        return out;
    return std::nullopt;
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
    template <class T>
    [[gnu::always_inline]] T shortcut_or_computed() const
    {
        T out;
        if (soft_detail::decided(soft_detail::approx(*this), out)) [[likely]]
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
