// The rounding points: for each place where a value is stored as float or
// handed to a library function as double, inputs on which the program must
// store one exact float, and on which every plausible slip at that place
// (rounding elsewhere, not rounding, float or double arithmetic instead of
// extended, the float or long double library function) stores another.
// tools/find_rounding_cases.cpp found them by search; each row names the
// slips its input shows, and the test checks that they do.
#include "bodies_fixture.h"
#include "rounding_cases.h"

#include <gtest/gtest.h>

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
    {Point::dist, {-0x1.e7afa2p-3f, 0x1.8dd90ep-10f, 0x1.46fccep+0f, -0x1.793cd6p-35f, 0x1.f78abap-13f, 0.0f, 0.0f},
     {0x1.83f2dp+0f, 0.0f}, {F::dist_dx_in_float, F::dist_dy_in_float, F::dist_sum_in_double, F::dist_sqrtl, F::dist_sqrtf}},
    {Point::dist, {0x1.da7dcep-39f, 0x1.13887cp-49f, -0x1.101002p-80f, 0x1.657e4ep-76f, 0x1.67ca42p-15f, 0.0f, 0.0f},
     {0x1.da7dd2p-39f, 0.0f}, {F::dist_dy_in_float, F::dist_dx_in_double, F::dist_powl, F::dist_sqrtf}},
    {Point::dist, {0x1.c7da4p-36f, 0x1.95dcc6p-24f, -0x1.df5b5p-61f, -0x1.001004p-77f, 0x1.b8p+7f, 0.0f, 0.0f},
     {0x1.95dcc6p-24f, 0.0f}, {F::dist_dy_in_double, F::dist_powl}},
    {Point::ang, {0x1.9f87e6p-18f, 0x1.b456c4p+10f, 0x1.fbcecap+11f, -0x1.3a834ep+3f, 0x1.05p+8f, 0.0f, 0.0f},
     {0x1.a45b74p-27f, -0x1.6b3aeep-28f}, {F::ang_dx_in_float, F::ang_dy_in_float, F::ang_atan2f, F::ang_atan2l, F::ang_unrounded}},
    {Point::ang, {-0x1.1f9a4cp+2f, 0x1.ca4eaep-37f, 0x1.100098p-47f, -0x1.53ad6ep-8f, 0x1.1cp+7f, 0.0f, 0.0f},
     {0x1.ccd4a8p-8f, -0x1.1022aep-17f}, {F::ang_dy_in_float, F::ang_dx_in_double, F::ang_atan2l}},
    {Point::ang, {-0x1.fd02d2p-33f, -0x1.400008p-55f, 0x1.89a9dep-4f, 0x1.2a78bcp-4f, 0x1.34p+8f, 0.0f, 0.0f},
     {0x1.0df2ccp+4f, 0x1.99581cp+3f}, {F::ang_dx_in_float, F::ang_dy_in_double, F::ang_atan2f}},
    {Point::pull, {0x1.53d47p+11f, 0x1.8a814ep+12f, 0x1.c5001ap+7f, 0x1.4008p-44f, 0x1.47943p-15f, 0.0f, 0.0f},
     {-0x1.67031cp-52f, -0x1.c6a70ap-51f}, {F::pull_d_unrounded, F::pull_in_float, F::pull_square_in_float, F::pull_factor_float, F::pull_mass_factor_float, F::pull_unrounded}},
    {Point::pull, {0.0f, 0.0f, 0x1.24ac04p+14f, 0.0f, 0x1.890fdap+8f, 0.0f, 0.0f},
     {0x1.33f2eep-30f, 0.0f}, {F::pull_in_double, F::pull_factor_long_double, F::pull_mass_factor_float}},
    {Point::sums, {-0x1.556798p+11f, -0x1.775298p+35f, 0x1.4p-33f, 0x1.02p-9f, 0x1.4d23bep+20f, -0x1.03f64ep-110f, -0x1.fffffep-86f},
     {0x1.920d1ep-85f, 0x1.3d6a16p-61f}, {F::sum_cosf, F::sum_cosl, F::sum_in_double, F::sum_in_float, F::sum_product_rounded, F::sum_trig_rounded}},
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
