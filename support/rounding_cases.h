// Rounding cases in the form the tests keep them and the search tool finds
// them: an input, and what the program stores for it, compared bit for bit.
#pragma once

#include "rounding_model.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace rounding {

// velocity and position points: one coordinate of one body (p, v); dist:
// x1, y1, x2, y2; ang, pull, sums: a Pair.
struct Input {
    Point point;
    float a[7];
};

using Stored = std::array<std::uint32_t, 2>;

inline std::uint32_t bits(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}

// What the model stores at the case's point under fault f; unused slots 0.
inline Stored stored(const Input& in, Fault f)
{
    const float* a = in.a;
    switch (in.point) {
    case Point::velocity: return {bits(advance(a[0], a[1], f).v), 0};
    case Point::position: return {bits(advance(a[0], a[1], f).p), 0};
    case Point::dist: return {bits(dist(a[0], a[1], a[2], a[3], f)), 0};
    default: break;
    }
    const Pulled r = pair({a[0], a[1], a[2], a[3], a[4], a[5], a[6]}, f);
    return {bits(r.xm), bits(r.ym)};
}

// Whether fault f changes what is stored. xm and ym are summed by lines of
// their own, so at the velocity sums a slip has to change both.
inline bool shows(const Input& in, Fault f)
{
    const Stored right = stored(in, Fault::none), wrong = stored(in, f);
    if (in.point == Point::sums)
        return right[0] != wrong[0] && right[1] != wrong[1];
    return right != wrong;
}

// The faults of the case's point that show.
inline std::vector<Fault> shown(const Input& in)
{
    std::vector<Fault> out;
    for (Fault f : faults_at(in.point))
        if (shows(in, f))
            out.push_back(f);
    return out;
}

} // namespace rounding
