// The rounding points: for each place where a value is stored as float or
// handed to a library function as double, inputs on which the program must
// store one exact float, and on which every plausible slip at that place
// (rounding elsewhere, not rounding, float or double arithmetic instead of
// extended, the float or long double library function) stores another.
// find_rounding_cases.cpp found them by search; each row names the
// slips its input shows, and the test checks that they do.
#include "../support/state.h"
#include "../support/rounding_cases.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <limits>
#include <vector>

namespace {

using namespace rounding;

struct Case {
    Point point;
    float in[7];
    float stored[2];
    std::vector<Fault> pins;
};

// clang-format off
const Case cases[] = {
    {Point::velocity, {0.0f, 0x1.e9d288p+8f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     {0x1.e95522p+8f, 0.0f}, {F::motion_in_float, F::motion_in_double, F::damping_long_double, F::damping_float_factor, F::product_via_double}},
    {Point::position, {-0x1.8p-3f, -0x1.dbede4p+21f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     {-0x1.db740ep+21f, 0.0f}, {F::motion_in_float, F::motion_in_double, F::adds_stored_velocity, F::damping_long_double, F::damping_float_factor, F::product_via_double, F::position_via_double}},
    {Point::dist, {0x1.2b85e8p-5f, 0x1.40337ap-10f, 0x1.8db9fap+0f, -0x1.97132cp-35f, 0x1.42p+8f, 0.0f, 0.0f},
     {0x1.845dd4p+0f, 0.0f}, {F::dist_dx_in_float, F::dist_dy_in_float, F::dist_sum_in_double, F::dist_sqrtl, F::dist_sqrtf}},
    {Point::dist, {0x1.5a4adep+10f, 0x1.97b38ep+0f, -0x1.200004p-40f, -0x1.c40ed2p-25f, 0x1.c6p+7f, 0.0f, 0.0f},
     {0x1.5a4aecp+10f, 0.0f}, {F::dist_dx_in_double}},
    {Point::dist, {0x1.bb8ab8p-2f, -0x1.d8e83cp+8f, 0x1.57282ap-28f, 0x1.404002p-35f, 0x1.e860f8p-1f, 0.0f, 0.0f},
     {0x1.d8e848p+8f, 0.0f}, {F::dist_dx_in_float, F::dist_dy_in_double, F::dist_sqrtf}},
    {Point::dist, {0x1.c86eb6p+0f, 0x1.95debcp-25f, -0x1.16c88ap-26f, -0x1.f4d30ep+10f, 0x1.04p+6f, 0.0f, 0.0f},
     {0x1.f4d31ap+10f, 0.0f}, {F::dist_powl, F::dist_sqrtf}},
    {Point::ang, {0x1.614a66p+10f, -0x1.45cc0ep-18f, -0x1.000004p-24f, -0x1.d4759p+11f, 0x1.3b6d1ap-16f, 0.0f, 0.0f},
     {-0x1.dcbc8cp-52f, -0x1.3c12cep-50f}, {F::ang_dx_in_float, F::ang_dy_in_float, F::ang_atan2f, F::ang_atan2l, F::ang_unrounded}},
    {Point::ang, {-0x1.948cbp+28f, 0x1.bb0282p-8f, 0x1.20026p-22f, 0x1.546ce6p+21f, 0x1.68p+6f, 0.0f, 0.0f},
     {0x1.273774p-61f, 0x1.f0d858p-69f}, {F::ang_dx_in_double, F::ang_unrounded}},
    {Point::ang, {-0x1.d2e35ep-53f, -0x1.646d86p-36f, 0x1.a667cap-25f, 0x1.008004p-80f, 0x1.69d18ap+16f, 0.0f, 0.0f},
     {0x1.102bbcp+55f, 0x1.cb5178p+43f}, {F::ang_dx_in_float, F::ang_dy_in_double, F::ang_unrounded}},
    {Point::pull, {-0x1.7d0f3ep+10f, -0x1.3db39ep+11f, -0x1.80cp-30f, -0x1.0204p-36f, 0x1.f1a2bcp-9f, 0.0f, 0.0f},
     {0x1.f4ap-43f, 0x1.a1631ep-42f}, {F::pull_d_unrounded, F::pull_in_float, F::pull_square_in_float, F::pull_factor_float, F::pull_mass_factor_float, F::pull_unrounded}},
    {Point::pull, {0x1.cbafa6p-17f, 0x1.3c4e56p+11f, 0x1.802p-45f, 0x1.3c27d8p+11f, 0x1.ac628cp+22f, 0.0f, 0.0f},
     {-0x1.c3c1fep-5f, -0x1.2f2c02p+12f}, {F::pull_d_unrounded, F::pull_in_double, F::pull_unrounded}},
    {Point::pull, {0.0f, 0.0f, 0x1.39a5c6p-15f, 0.0f, 0x1.8f0c4ap+19f, 0.0f, 0.0f},
     {0x1.103884p+39f, 0.0f}, {F::pull_square_in_float, F::pull_factor_long_double, F::pull_mass_factor_float}},
    {Point::sums, {0x1.d028aep+3f, 0x1.c3eb88p-11f, 0x1.98fb4p+13f, -0x1.4842p-71f, 0x1.02p+8f, -0x1.fffffep-55f, 0x1.4faf7ap-82f},
     {0x1.9ef80ap-30f, -0x1.cb0b7ep-54f}, {F::sum_cosf, F::sum_cosl, F::sum_in_double, F::sum_in_float, F::sum_product_rounded, F::sum_trig_rounded}},
};
// clang-format on

// The same coordinate is given to x and y, so both axes are checked.
Stored program(const Input& in)
{
    const float* a = in.a;
    if (in.point == Point::dist)
        return {bits(dist(a[0], a[1], a[2], a[3])), 0};
    Bodies b = idle();
    if (in.point == Point::velocity || in.point == Point::position) {
        b.x[1] = b.y[1] = a[0];
        b.xm[1] = b.ym[1] = a[1];
        b.move();
        EXPECT_EQ(bits(b.x[1]), bits(b.y[1]));
        EXPECT_EQ(bits(b.xm[1]), bits(b.ym[1]));
        return {bits(in.point == Point::velocity ? b.xm[1] : b.x[1]), 0};
    }
    b.x[1] = a[0], b.y[1] = a[1], b.xm[1] = a[5], b.ym[1] = a[6];
    b.x[2] = a[2], b.y[2] = a[3], b.mass[2] = a[4];
    b.pull();
    return {bits(b.xm[1]), bits(b.ym[1])};
}

Input input(const Case& c)
{
    Input in{c.point, {}};
    for (int i = 0; i < 7; ++i)
        in.a[i] = c.in[i];
    return in;
}

TEST(RoundingPoints, ProgramStoresTheExpectedFloatAndEachSlipAnother)
{
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        const Input in = input(c);
        const Stored want{bits(c.stored[0]), bits(c.stored[1])};
        EXPECT_EQ(program(in), want) << "row " << row << " at " << name(c.point);
        // The model computes in long double, double and float, which is
        // the x87's arithmetic and its slips only where long double is the
        // x87's format and double and float round to their own types (not
        // on the i386, where the x87 carries both at its own precision).
        if (std::numeric_limits<long double>::digits != 64 || FLT_EVAL_METHOD != 0)
            continue;
        EXPECT_EQ(stored(in, Fault::none), want) << "row " << row << ": the model disagrees";
        for (Fault f : c.pins)
            EXPECT_TRUE(shows(in, f)) << "row " << row << " does not show " << name(f);
    }
}

TEST(RoundingPoints, EverySlipIsShownBySomeRow)
{
    for (Point p : {Point::velocity, Point::position, Point::dist, Point::ang, Point::pull, Point::sums})
        for (Fault f : faults_at(p)) {
            bool shown = false;
            for (const Case& c : cases)
                for (Fault g : c.pins)
                    shown = shown || (c.point == p && g == f);
            EXPECT_TRUE(shown) << name(f) << " at " << name(p);
        }
}

} // namespace
