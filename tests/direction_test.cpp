// The direction of a pull is atan2 of the differences pulling minus pulled.
// For two bodies in one row the vertical difference is +0, and atan2 of +0
// against a body on the left is +pi, not -pi: the float nearest pi has a
// sine of about -8.7e-8, so the pulled body gets a tiny kick upward. Forming
// that difference as the negated pulled-minus-pulling one would give -0 and
// a kick downward.
#include "../simulation/bodies.h"

#include <gtest/gtest.h>

namespace {

TEST(Direction, PairInOneRowKeepsThePositiveZeroOfItsDifference)
{
    float x[64], y[64], xm[64] = {}, ym[64] = {}, mass[64] = {};
    // Every other body is massless, far away and pulls nothing.
    for (int k = 1; k <= 63; ++k) {
        x[k] = 40.0f * k;
        y[k] = 1000.0f + k;
    }
    x[1] = 320;
    y[1] = 240;
    x[2] = 300;
    y[2] = 240;
    mass[1] = 100;
    mass[2] = 100;
    calc_vectors(x, y, xm, ym, mass);
    // Pull 100 / 20^2 x 0.001 = 0.00025, along +pi for body 1, along +0 for body 2.
    EXPECT_EQ(xm[1], -0x1.0624dep-12f);
    EXPECT_EQ(ym[1], -0x1.807d4ep-36f);
    EXPECT_EQ(xm[2], 0x1.0624dep-12f);
    EXPECT_EQ(ym[2], 0.0f);
}

} // namespace
