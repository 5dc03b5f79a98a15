// The direction of a pull is atan2 of the differences pulling minus pulled.
// For two bodies in one row the vertical difference is +0, and atan2 of +0
// against a body on the left is +pi, not -pi: the float nearest pi has a
// sine of about -8.7e-8, so the pulled body gets a tiny kick upward. Forming
// that difference as the negated pulled-minus-pulling one would give -0 and
// a kick downward.
#include "../support/state.h"

#include <gtest/gtest.h>

namespace {

TEST(Direction, PairInOneRowKeepsThePositiveZeroOfItsDifference)
{
    Bodies b = idle();
    b.x[1] = 320, b.y[1] = 240, b.mass[1] = 100;
    b.x[2] = 300, b.y[2] = 240, b.mass[2] = 100;
    b.pull();
    // Pull 100 / 20^2 x 0.001 = 0.00025, along +pi for body 1, along +0 for body 2.
    EXPECT_EQ(b.xm[1], -0x1.0624dep-12f);
    EXPECT_EQ(b.ym[1], -0x1.807d4ep-36f);
    EXPECT_EQ(b.xm[2], 0x1.0624dep-12f);
    EXPECT_EQ(b.ym[2], 0.0f);
}

} // namespace
