// A second, independent statement of the motion step and of one pair of the
// velocity update, able to make one deliberate mistake at a time: each Fault
// is a plausible slip in where a value is rounded or in which precision a
// step runs. The search tool looks for inputs on which every slip shows, and
// the tests replay those inputs to show that each case really pins its
// rounding point.
#pragma once

#include <cmath>
#include <initializer_list>

namespace rounding {

enum class Fault {
    none,
    // motion step
    motion_in_float,      // xm *= 0.999f; x += xm; all in float
    motion_in_double,     // the same in double with the 0.999 double constant
    adds_stored_velocity, // the position advances by the rounded velocity
    damping_long_double,  // 0.999L instead of the double 0.999
    damping_float_factor, // 0.999f
    product_via_double,   // the damped velocity rounded to double first
    position_via_double,  // the new position rounded to double first
    // dist
    dist_dx_in_float,     // the difference of the x coordinates in float
    dist_dy_in_float,
    dist_dx_in_double,
    dist_dy_in_double,
    dist_powl,            // std::pow on the long double difference: an extended square
    dist_sum_in_double,
    dist_sqrtl,           // std::sqrt on the long double sum
    dist_sqrtf,
    // ang
    ang_dx_in_float,
    ang_dy_in_float,
    ang_dx_in_double,
    ang_dy_in_double,
    ang_atan2f,
    ang_atan2l,
    ang_unrounded,        // ang kept as double instead of stored as float
    // pull
    pull_d_unrounded,     // d * d from the square root before it is stored
    pull_in_double,
    pull_in_float,
    pull_square_in_float, // d * d stored as float
    pull_factor_float,    // 0.001f
    pull_factor_long_double,
    pull_mass_factor_float, // 0.001 * mass kept as a float
    pull_unrounded,       // pull used without being stored as float
    // velocity sums
    sum_cosf,             // std::cos(float) and std::sin(float)
    sum_cosl,             // cos and sin of long double
    sum_in_double,
    sum_in_float,
    sum_product_rounded,  // cos(ang) * pull stored as float before the sum
    sum_trig_rounded,     // cos(ang) stored as float before the product
};

inline const char* name(Fault f)
{
    switch (f) {
    case Fault::none: return "none";
    case Fault::motion_in_float: return "motion_in_float";
    case Fault::motion_in_double: return "motion_in_double";
    case Fault::adds_stored_velocity: return "adds_stored_velocity";
    case Fault::damping_long_double: return "damping_long_double";
    case Fault::damping_float_factor: return "damping_float_factor";
    case Fault::product_via_double: return "product_via_double";
    case Fault::position_via_double: return "position_via_double";
    case Fault::dist_dx_in_float: return "dist_dx_in_float";
    case Fault::dist_dy_in_float: return "dist_dy_in_float";
    case Fault::dist_dx_in_double: return "dist_dx_in_double";
    case Fault::dist_dy_in_double: return "dist_dy_in_double";
    case Fault::dist_powl: return "dist_powl";
    case Fault::dist_sum_in_double: return "dist_sum_in_double";
    case Fault::dist_sqrtl: return "dist_sqrtl";
    case Fault::dist_sqrtf: return "dist_sqrtf";
    case Fault::ang_dx_in_float: return "ang_dx_in_float";
    case Fault::ang_dy_in_float: return "ang_dy_in_float";
    case Fault::ang_dx_in_double: return "ang_dx_in_double";
    case Fault::ang_dy_in_double: return "ang_dy_in_double";
    case Fault::ang_atan2f: return "ang_atan2f";
    case Fault::ang_atan2l: return "ang_atan2l";
    case Fault::ang_unrounded: return "ang_unrounded";
    case Fault::pull_d_unrounded: return "pull_d_unrounded";
    case Fault::pull_in_double: return "pull_in_double";
    case Fault::pull_in_float: return "pull_in_float";
    case Fault::pull_square_in_float: return "pull_square_in_float";
    case Fault::pull_factor_float: return "pull_factor_float";
    case Fault::pull_factor_long_double: return "pull_factor_long_double";
    case Fault::pull_mass_factor_float: return "pull_mass_factor_float";
    case Fault::pull_unrounded: return "pull_unrounded";
    case Fault::sum_cosf: return "sum_cosf";
    case Fault::sum_cosl: return "sum_cosl";
    case Fault::sum_in_double: return "sum_in_double";
    case Fault::sum_in_float: return "sum_in_float";
    case Fault::sum_product_rounded: return "sum_product_rounded";
    case Fault::sum_trig_rounded: return "sum_trig_rounded";
    }
    return "?";
}

// Where a value is stored as float or handed over as double, and the slips
// that would show there first.
enum class Point { velocity, position, dist, ang, pull, sums };

using F = Fault;
constexpr std::initializer_list<Fault> motion_faults = {
    F::motion_in_float, F::motion_in_double, F::adds_stored_velocity, F::damping_long_double,
    F::damping_float_factor, F::product_via_double, F::position_via_double};

inline std::initializer_list<Fault> faults_at(Point p)
{
    static constexpr std::initializer_list<Fault> velocity = {
        F::motion_in_float, F::motion_in_double, F::damping_long_double, F::damping_float_factor,
        F::product_via_double};
    static constexpr std::initializer_list<Fault> dist = {
        F::dist_dx_in_float, F::dist_dy_in_float,   F::dist_dx_in_double, F::dist_dy_in_double,
        F::dist_powl,        F::dist_sum_in_double, F::dist_sqrtl,        F::dist_sqrtf};
    static constexpr std::initializer_list<Fault> ang = {
        F::ang_dx_in_float, F::ang_dy_in_float, F::ang_dx_in_double, F::ang_dy_in_double,
        F::ang_atan2f,      F::ang_atan2l,      F::ang_unrounded};
    static constexpr std::initializer_list<Fault> pull = {
        F::pull_d_unrounded,  F::pull_in_double,          F::pull_in_float,
        F::pull_square_in_float, F::pull_factor_float, F::pull_factor_long_double,
        F::pull_mass_factor_float, F::pull_unrounded};
    static constexpr std::initializer_list<Fault> sums = {
        F::sum_cosf,     F::sum_cosl, F::sum_in_double, F::sum_in_float, F::sum_product_rounded,
        F::sum_trig_rounded};
    switch (p) {
    case Point::velocity: return velocity;
    case Point::position: return motion_faults;
    case Point::dist: return dist;
    case Point::ang: return ang;
    case Point::pull: return pull;
    case Point::sums: return sums;
    }
    return {};
}

inline const char* name(Point p)
{
    static const char* const names[] = {"velocity", "position", "dist", "ang", "pull", "sums"};
    return names[static_cast<int>(p)];
}

using ld = long double;

struct Moved {
    float p, v;
};

// One coordinate of one body in the motion step.
inline Moved advance(float p, float v, Fault f)
{
    switch (f) {
    case F::motion_in_float: {
        const float nv = v * 0.999f;
        return {p + nv, nv};
    }
    case F::motion_in_double: {
        const double m = static_cast<double>(v) * 0.999;
        return {static_cast<float>(p + m), static_cast<float>(m)};
    }
    case F::product_via_double: {
        const double m = static_cast<double>(static_cast<ld>(v) * 0.999);
        return {static_cast<float>(p + static_cast<ld>(m)), static_cast<float>(m)};
    }
    default: break;
    }
    const ld factor = f == F::damping_long_double ? 0.999L : f == F::damping_float_factor ? ld{0.999f} : ld{0.999};
    const ld m = static_cast<ld>(v) * factor;
    const float nv = static_cast<float>(m);
    if (f == F::adds_stored_velocity)
        return {static_cast<float>(p + static_cast<ld>(nv)), nv};
    if (f == F::position_via_double)
        return {static_cast<float>(static_cast<double>(p + m)), nv};
    return {static_cast<float>(p + m), nv};
}

// The difference of two stored values as it reaches a double parameter.
inline ld difference(float a, float b, Fault f, Fault in_float, Fault in_double)
{
    if (f == in_float)
        return a - b;
    if (f == in_double)
        return static_cast<double>(a) - static_cast<double>(b);
    return static_cast<ld>(a) - b;
}

// The square root in dist, before it is rounded to the returned float. The
// squares are pow(x, 2.0) as the correctly rounded product, as dist has them.
inline ld root(float x1, float y1, float x2, float y2, Fault f)
{
    const ld dx = difference(x1, x2, f, F::dist_dx_in_float, F::dist_dx_in_double);
    const ld dy = difference(y1, y2, f, F::dist_dy_in_float, F::dist_dy_in_double);
    const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
    ld s;
    if (f == F::dist_powl)
        s = dx * dx + dy * dy;
    else if (f == F::dist_sum_in_double)
        s = ddx * ddx + ddy * ddy;
    else
        s = static_cast<ld>(ddx * ddx) + ddy * ddy;
    if (f == F::dist_sqrtl)
        return std::sqrt(s);
    if (f == F::dist_sqrtf)
        return std::sqrt(static_cast<float>(s));
    return std::sqrt(static_cast<double>(s));
}

inline float dist(float x1, float y1, float x2, float y2, Fault f)
{
    return static_cast<float>(root(x1, y1, x2, y2, f));
}

// The direction from (x1, y1) toward (x2, y2) as cos and sin receive it.
inline ld angle(float x1, float y1, float x2, float y2, Fault f)
{
    const ld dx = difference(x2, x1, f, F::ang_dx_in_float, F::ang_dx_in_double);
    const ld dy = difference(y2, y1, f, F::ang_dy_in_float, F::ang_dy_in_double);
    if (f == F::ang_atan2f)
        return static_cast<float>(std::atan2(static_cast<float>(dy), static_cast<float>(dx)));
    if (f == F::ang_atan2l)
        return static_cast<float>(std::atan2(dy, dx));
    const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    return f == F::ang_unrounded ? ld{a} : ld{static_cast<float>(a)};
}

// pull as the velocity sums receive it; d is the stored distance and r the
// square root it was rounded from.
inline ld pull(float m2, float d, ld r, Fault f)
{
    const ld dd = static_cast<ld>(d) * d;
    switch (f) {
    case F::pull_d_unrounded: {
        const ld rd = static_cast<double>(r);
        return static_cast<float>(m2 / (rd * rd) * 0.001);
    }
    case F::pull_in_double:
        return static_cast<float>(static_cast<double>(m2) / (static_cast<double>(d) * d) * 0.001);
    case F::pull_in_float:
        return m2 / (d * d) * 0.001f;
    case F::pull_square_in_float: return static_cast<float>(m2 / static_cast<ld>(d * d) * 0.001);
    case F::pull_factor_float: return static_cast<float>(m2 / dd * ld{0.001f});
    case F::pull_factor_long_double: return static_cast<float>(m2 / dd * 0.001L);
    case F::pull_mass_factor_float: return static_cast<float>(static_cast<float>(m2 * ld{0.001}) / dd);
    case F::pull_unrounded: return m2 / dd * 0.001;
    default: return static_cast<float>(m2 / dd * 0.001);
    }
}

// One of the two velocity sums: v + trig(ang) * pull.
inline float sum(float v, ld ang, ld pull, bool is_cos, Fault f)
{
    if (f == F::sum_cosf) {
        const float a = static_cast<float>(ang);
        const ld t = is_cos ? std::cos(a) : std::sin(a);
        return static_cast<float>(v + t * pull);
    }
    if (f == F::sum_cosl) {
        const ld t = is_cos ? std::cos(ang) : std::sin(ang);
        return static_cast<float>(v + t * pull);
    }
    const double a = static_cast<double>(ang);
    const double t = is_cos ? std::cos(a) : std::sin(a);
    switch (f) {
    case F::sum_in_double: return static_cast<float>(v + t * static_cast<double>(pull));
    case F::sum_in_float: return v + static_cast<float>(t) * static_cast<float>(pull);
    case F::sum_product_rounded: return static_cast<float>(v + static_cast<ld>(static_cast<float>(t * pull)));
    case F::sum_trig_rounded: return static_cast<float>(v + static_cast<ld>(static_cast<float>(t)) * pull);
    default: return static_cast<float>(v + t * pull);
    }
}

struct Pair {
    float x1, y1, x2, y2, m2, xm, ym; // pulled body at (x1, y1), pulling one at (x2, y2)
};

struct Pulled {
    float xm, ym;
};

// The pulled body's velocity after one pair; a pull that is not a finite
// float changes nothing.
inline Pulled pair(const Pair& c, Fault f)
{
    const ld r = root(c.x1, c.y1, c.x2, c.y2, f);
    const float d = static_cast<float>(r);
    const ld a = angle(c.x1, c.y1, c.x2, c.y2, f);
    const ld p = pull(c.m2, d, r, f);
    if (!std::isfinite(static_cast<float>(p)))
        return {c.xm, c.ym};
    return {sum(c.xm, a, p, true, f), sum(c.ym, a, p, false, f)};
}

} // namespace rounding
