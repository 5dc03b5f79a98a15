// A second, independent statement of the motion step and of one pair of the
// velocity update, able to make one deliberate mistake at a time: each Fault
// is a plausible slip in where a value is rounded or in which precision a
// step runs. The search tool looks for inputs on which every slip shows, and
// the tests replay those inputs to show that each case really pins its
// rounding point.
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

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

// Where a value is stored as float or handed over as double, and the slips
// that would show there first.
enum class Point { velocity, position, dist, ang, pull, sums };

using F = Fault;

// Each fault's name and the points at which the search looks for it, in
// the order of Fault. A slip in the damped velocity also moves the
// position it advances.
struct FaultAt {
    Fault f;
    const char* name;
    std::initializer_list<Point> at;
};
inline constexpr FaultAt fault_table[] = {
    {F::none, "none", {}},
    {F::motion_in_float, "motion_in_float", {Point::velocity, Point::position}},
    {F::motion_in_double, "motion_in_double", {Point::velocity, Point::position}},
    {F::adds_stored_velocity, "adds_stored_velocity", {Point::position}},
    {F::damping_long_double, "damping_long_double", {Point::velocity, Point::position}},
    {F::damping_float_factor, "damping_float_factor", {Point::velocity, Point::position}},
    {F::product_via_double, "product_via_double", {Point::velocity, Point::position}},
    {F::position_via_double, "position_via_double", {Point::position}},
    {F::dist_dx_in_float, "dist_dx_in_float", {Point::dist}},
    {F::dist_dy_in_float, "dist_dy_in_float", {Point::dist}},
    {F::dist_dx_in_double, "dist_dx_in_double", {Point::dist}},
    {F::dist_dy_in_double, "dist_dy_in_double", {Point::dist}},
    {F::dist_powl, "dist_powl", {Point::dist}},
    {F::dist_sum_in_double, "dist_sum_in_double", {Point::dist}},
    {F::dist_sqrtl, "dist_sqrtl", {Point::dist}},
    {F::dist_sqrtf, "dist_sqrtf", {Point::dist}},
    {F::ang_dx_in_float, "ang_dx_in_float", {Point::ang}},
    {F::ang_dy_in_float, "ang_dy_in_float", {Point::ang}},
    {F::ang_dx_in_double, "ang_dx_in_double", {Point::ang}},
    {F::ang_dy_in_double, "ang_dy_in_double", {Point::ang}},
    {F::ang_atan2f, "ang_atan2f", {Point::ang}},
    {F::ang_atan2l, "ang_atan2l", {Point::ang}},
    {F::ang_unrounded, "ang_unrounded", {Point::ang}},
    {F::pull_d_unrounded, "pull_d_unrounded", {Point::pull}},
    {F::pull_in_double, "pull_in_double", {Point::pull}},
    {F::pull_in_float, "pull_in_float", {Point::pull}},
    {F::pull_square_in_float, "pull_square_in_float", {Point::pull}},
    {F::pull_factor_float, "pull_factor_float", {Point::pull}},
    {F::pull_factor_long_double, "pull_factor_long_double", {Point::pull}},
    {F::pull_mass_factor_float, "pull_mass_factor_float", {Point::pull}},
    {F::pull_unrounded, "pull_unrounded", {Point::pull}},
    {F::sum_cosf, "sum_cosf", {Point::sums}},
    {F::sum_cosl, "sum_cosl", {Point::sums}},
    {F::sum_in_double, "sum_in_double", {Point::sums}},
    {F::sum_in_float, "sum_in_float", {Point::sums}},
    {F::sum_product_rounded, "sum_product_rounded", {Point::sums}},
    {F::sum_trig_rounded, "sum_trig_rounded", {Point::sums}},
};

constexpr bool table_in_order()
{
    int i = 0;
    for (const FaultAt& r : fault_table)
        if (static_cast<int>(r.f) != i++)
            return false;
    return i == static_cast<int>(F::sum_trig_rounded) + 1;
}
static_assert(table_in_order(), "fault_table has one row per Fault, in its order");

inline const char* name(Fault f)
{
    return fault_table[static_cast<int>(f)].name;
}

// The point's faults, in the order of Fault.
inline std::vector<Fault> faults_at(Point p)
{
    std::vector<Fault> out;
    for (const FaultAt& r : fault_table)
        for (Point q : r.at)
            if (q == p)
                out.push_back(r.f);
    return out;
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
