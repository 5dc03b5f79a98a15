// The start: the random source's sequence, the line of bodies it lays
// out, and the masses it draws for them.
#include "../support/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seeds the shared generator and takes n numbers in order. The state is left n draws on, so a
// later draw with no new seed continues from there.
std::vector<int> draws(std::uint16_t seed, int n)
{
    gravdemo::srand(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(gravdemo::rand());
    return out;
}

TEST(RandomSource, MatchesTheGeneratorsKnownSequence)
{
    EXPECT_EQ(draws(1, 5), (std::vector<int>{346, 130, 10982, 1090, 11656}));
    // Seed 0 gives 0 first and then joins seed 1's sequence, with the same 346 and 130.
    EXPECT_EQ(draws(0, 3), (std::vector<int>{0, 346, 130}));
    // The whole 16-bit seed reaches the state.
    EXPECT_EQ(draws(65535, 3), (std::vector<int>{19674, 22826, 13739}));
}

TEST(RandomSource, StaysWithinFifteenBits)
{
    for (int v : draws(4242, 100000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

struct SeedCase {
    std::uint16_t seed;
    float masses_2_to_6[5];
    int next_draw; // the 64th draw: init_bodies takes exactly 63
};

class StartingConfiguration : public testing::TestWithParam<SeedCase> {};

// Body k's mass is draw k divided by 100 with the fraction dropped: seed 65535 draws 22826 second
// and 13739 third, so bodies 2 and 3 get 228 and 137.
TEST_P(StartingConfiguration, MassesComeFromDrawsTwoToSixtyThree)
{
    const SeedCase& c = GetParam();
    const Bodies b = lined_up(c.seed);
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(b.mass[k], c.masses_2_to_6[k - 2]) << "body " << k;
    // Must follow lined_up with no draw between: the generator still stands where the layout left
    // it, so one draw more or fewer there shifts this number.
    EXPECT_EQ(gravdemo::rand(), c.next_draw);
    for (int k = 1; k <= 63; ++k) {
        EXPECT_GE(b.mass[k], 0.0f);
        EXPECT_LE(b.mass[k], 327.0f);
        // The round trip through int drops a fraction, so equality holds only for whole masses.
        EXPECT_EQ(b.mass[k], static_cast<float>(static_cast<int>(b.mass[k])));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StartingConfiguration,
                         testing::Values(SeedCase{12345, {249, 109, 235, 193, 103}, 22204},
                                         SeedCase{65535, {228, 137, 40, 105, 130}, 15304}),
                         [](const testing::TestParamInfo<SeedCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here and
                             // needs the names unique, so two cases can't share a seed.
                             return "Seed" + std::to_string(info.param.seed);
                         });

TEST(StartingConfiguration, LineOfBodiesLaunchedAlike)
{
    const Bodies a = lined_up(1), b = lined_up(2);
    for (int k = 1; k <= 63; ++k) {
        EXPECT_EQ(a.x[k], 320.0f);
        EXPECT_EQ(a.y[k], static_cast<float>(28 * k + 248));
        // Hexadecimal floats pin the exact bits; in decimal the launch is about 3.980 in x and
        // 0.399 in y, a speed of about 4.
        EXPECT_EQ(a.xm[k], 0x1.fd713p+1f);
        EXPECT_EQ(a.ym[k], 0x1.98eaeep-2f);
        // Only the masses depend on the seed.
        EXPECT_EQ(a.y[k], b.y[k]);
        EXPECT_EQ(a.xm[k], b.xm[k]);
    }
    EXPECT_EQ(a.y[2], 304.0f);
    EXPECT_EQ(a.y[8], 472.0f);  // last body inside the window
    EXPECT_EQ(a.y[9], 500.0f);  // first one below it
    EXPECT_EQ(a.y[63], 2012.0f);
}

TEST(StartingConfiguration, CentralBodyReplacesBodyOneOnly)
{
    const Bodies a = lined_up(7);
    Bodies b = a;
    set_central_body(b.x, b.y, b.xm, b.ym, b.mass);
    EXPECT_EQ(b.x[1], 320.0f);
    EXPECT_EQ(b.y[1], 240.0f);
    EXPECT_EQ(b.xm[1], 0.0f);
    EXPECT_EQ(b.ym[1], 0.0f);
    EXPECT_EQ(b.mass[1], 10000000.0f);
    for (int k = 2; k <= 63; ++k)
        EXPECT_TRUE(a.x[k] == b.x[k] && a.y[k] == b.y[k] && a.xm[k] == b.xm[k] &&
                    a.ym[k] == b.ym[k] && a.mass[k] == b.mass[k]) << "body " << k;
}

TEST(StartingConfiguration, DrawBelowOneHundredGivesMassZero)
{
    // 20 / 100 is 0 in whole numbers.
    EXPECT_EQ(lined_up(3).mass[5], 0.0f); // body 5 draws 20
}

} // namespace
