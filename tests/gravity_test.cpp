// The velocity update's law and its handling of coincident bodies.
#include "../support/state.h"
#include "../support/rounding_model.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Pull {
    float dx, dy; // where the central body stands, seen from body 1; one is 0
    float along;  // the velocity body 1 gains toward it
};

// Body 1 has no mass of its own: the pull does not depend on it.
TEST(Gravity, CentralBodyPullsByTheInverseSquareOfTheDistance)
{
    const Pull pulls[] = {
        {100, 0, 1.0f},        {0, 100, 1.0f}, {-100, 0, 1.0f}, {0, -64, 2.4414062f},
        {64, 0, 2.4414062f}, {1, 0, 10000.0f}, {0, -1, 10000.0f},
    };
    for (const Pull& p : pulls) {
        Bodies b = idle();
        b.x[1] = 320, b.y[1] = 240;
        b.x[2] = 320 + p.dx, b.y[2] = 240 + p.dy, b.mass[2] = 10000000;
        b.pull();
        const float along = p.dy == 0 ? b.xm[1] : b.ym[1];
        const float across = p.dy == 0 ? b.ym[1] : b.xm[1];
        EXPECT_EQ(along, p.dx + p.dy > 0 ? p.along : -p.along) << p.dx << "," << p.dy;
        // The cosine or sine of a float right angle is not quite 0.
        EXPECT_NEAR(across, 0, 1e-6f * p.along) << p.dx << "," << p.dy;
    }
}

TEST(Gravity, MasslessBodyPullsNothingAtAnyDistance)
{
    const float gaps[] = {100, 1, 1e-3f, 1e-20f, 0};
    for (float gap : gaps) {
        Bodies b = idle();
        b.x[1] = 0, b.y[1] = 0, b.xm[1] = 0.25f, b.ym[1] = -3;
        b.x[2] = gap, b.y[2] = 0;
        b.pull();
        EXPECT_EQ(b.xm[1], 0.25f) << gap;
        EXPECT_EQ(b.ym[1], -3.0f) << gap;
        EXPECT_TRUE(b.all_finite()) << gap;
    }
}

// calc_vectors as the model evaluates it, leaving out the two evaluations
// of the pair (a, c).
Bodies without_pair(Bodies b, int a, int c)
{
    for (int body = 1; body <= 63; ++body)
        for (int body2 = 1; body2 <= 63; ++body2) {
            if (body2 == body || (body == a && body2 == c) || (body == c && body2 == a))
                continue;
            const rounding::Pulled p = rounding::pair(
                {b.x[body], b.y[body], b.x[body2], b.y[body2], b.mass[body2], b.xm[body], b.ym[body]},
                rounding::Fault::none);
            b.xm[body] = p.xm;
            b.ym[body] = p.ym;
        }
    return b;
}

bool same_bits(const Bodies& a, const Bodies& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Coincidence {
    const char* what;
    int a, c;
    float gap, mass_a, mass_c;
};

// A pair whose pull is not a finite float adds nothing to either velocity;
// every other pair, the pair's pulls on the others included, is unchanged.
TEST(Gravity, CoincidentPairAddsNothingAndPoisonsNothing)
{
    const Coincidence cases[] = {
        {"same point", 9, 4, 0, 200, 150},
        {"massless body atop another", 10, 11, 0, 0, 120},
        {"both massless", 12, 13, 0, 0, 0},
        {"central body on a light one", 1, 20, 0, 10000000, 100},
        {"separation that overflows float", 1, 12, 1e-20f, 10000000, 100},
    };
    for (const Coincidence& k : cases) {
        Bodies b = starting(1);
        for (int frame = 0; frame < 50; ++frame)
            b.frame();
        // Near the origin, so that a tiny separation is representable.
        b.x[k.a] = 0, b.y[k.a] = 0;
        b.x[k.c] = k.gap, b.y[k.c] = 0;
        b.mass[k.a] = k.mass_a;
        b.mass[k.c] = k.mass_c;
        const Bodies expected = without_pair(b, k.a, k.c);
        b.pull();
        EXPECT_TRUE(same_bits(b, expected)) << k.what;
        for (int frame = 0; frame < 200; ++frame)
            b.frame();
        EXPECT_TRUE(b.all_finite()) << k.what;
    }
}

} // namespace
