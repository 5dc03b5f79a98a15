// NaNs in the body state, through the program's own steps: every build must
// leave the bits that GCC's optimised x86-64 build leaves, sign and payload
// included. The expected bits were recorded from that build on the x87 and
// are checked there too, so a compiler that forms these expressions another
// way shows up here first. Seeded runs make no NaNs; a constructed state can.
#include "../simulation/bit_cast.h"
#include "../support/state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Quiet and signalling NaNs of both signs, with payloads that order them:
// S- quieted (ffef5209) has a larger significand than Q+.
constexpr std::uint32_t q_plus = 0x7fe10668, q_minus = 0xffc00003;
constexpr std::uint32_t s_plus = 0x7f812345, s_minus = 0xffaf5209;
constexpr std::uint32_t inf = 0x7f800000, minus_inf = 0xff800000;
constexpr std::uint32_t position = 0x42c88000; // 100.25
constexpr std::uint32_t speed = 0x40600000;    // 3.5

float from(std::uint32_t b)
{
    return gravdemo::bit_cast<float>(b);
}

std::string hex(std::uint32_t b)
{
    char s[9];
    std::snprintf(s, sizeof s, "%08x", b);
    return s;
}

std::string hex(float f)
{
    return hex(gravdemo::bit_cast<std::uint32_t>(f));
}

// One body's position and velocity on both axes before and after a motion
// step: the damped velocity v * 0.999 is stored, and the position advances
// by the extended product, p + m, GCC's fadds with p from memory.
struct Step {
    std::uint32_t p, v, p_after, v_after;
};

// clang-format off
const Step steps[] = {
    {position, q_plus,   0x7fe10668, 0x7fe10668},
    {position, q_minus,  0xffc00003, 0xffc00003},
    {position, s_plus,   0x7fc12345, 0x7fc12345},
    {position, s_minus,  0xffef5209, 0xffef5209},
    {q_plus,   speed,    0x7fe10668, 0x405fc6a8},
    {q_minus,  speed,    0xffc00003, 0x405fc6a8},
    {s_plus,   speed,    0x7fc12345, 0x405fc6a8},
    {s_minus,  speed,    0xffef5209, 0x405fc6a8},
    // Two quiet NaNs: the larger significand.
    {q_plus,   q_minus,  0x7fe10668, 0xffc00003},
    {q_minus,  q_plus,   0x7fe10668, 0x7fe10668},
    {q_plus,   q_plus,   0x7fe10668, 0x7fe10668},
    // A signalling position gives way to the quiet product beside it,
    // however large its payload.
    {s_minus,  q_plus,   0x7fe10668, 0x7fe10668},
    {s_plus,   q_minus,  0xffc00003, 0xffc00003},
    {s_minus,  s_plus,   0x7fc12345, 0x7fc12345},
    {s_plus,   s_minus,  0xffef5209, 0xffef5209},
    // The product is quiet whatever the velocity was: two quiet NaNs.
    {q_plus,   s_minus,  0xffef5209, 0xffef5209},
    {q_minus,  s_plus,   0x7fc12345, 0x7fc12345},
    // Infinities: inf - inf is the x87's default NaN.
    {inf,       minus_inf, 0xffc00000, 0xff800000},
    {minus_inf, s_plus,    0x7fc12345, 0x7fc12345},
    {s_minus,   inf,       0xffef5209, 0x7f800000},
};
// clang-format on

TEST(NaNState, MotionStepLeavesTheX87sNaNs)
{
    for (const Step& s : steps) {
        Bodies b = idle();
        b.x[5] = b.y[5] = from(s.p);
        b.xm[5] = b.ym[5] = from(s.v);
        b.move();
        const std::string row = "p " + hex(s.p) + ", v " + hex(s.v);
        EXPECT_EQ(hex(b.x[5]), hex(s.p_after)) << row;
        EXPECT_EQ(hex(b.xm[5]), hex(s.v_after)) << row;
        EXPECT_EQ(hex(b.y[5]), hex(s.p_after)) << row;
        EXPECT_EQ(hex(b.ym[5]), hex(s.v_after)) << row;
    }
}

// Body 2 a hundred pixels below the heavy body 1, pulled toward it: the
// velocity sum xm + cos(ang) * pull, with xm from memory. A NaN position or
// mass gives a pull that is not finite, and the pair adds nothing.
struct Pair {
    const char* what;
    std::uint32_t x2, xm2, ym2, mass1;
    std::uint32_t xm2_after, ym2_after, xm1_after, ym1_after;
};

// clang-format off
const Pair pairs[] = {
    {"quiet xm",        0x43a00000, q_plus,     0xbe800000, 0x4b189680, 0x7fe10668, 0xbfa00000, 0xaaf612c0, 0x3727c5ac},
    {"quiet -xm",       0x43a00000, q_minus,    0xbe800000, 0x4b189680, 0xffc00003, 0xbfa00000, 0xaaf612c0, 0x3727c5ac},
    {"signalling xm",   0x43a00000, s_plus,     0xbe800000, 0x4b189680, 0x7fc12345, 0xbfa00000, 0xaaf612c0, 0x3727c5ac},
    {"signalling -ym",  0x43a00000, 0x3f000000, s_minus,    0x4b189680, 0x3effffff, 0xffef5209, 0xaaf612c0, 0x3727c5ac},
    // No pair of body 2's is finite: its velocity is left as it was,
    // signalling still, and it pulls nothing.
    {"NaN x",           s_plus,     0x3f000000, 0xbe800000, 0x4b189680, 0x3f000000, 0xbe800000, 0x00000000, 0x00000000},
    {"NaN x and xm",    q_minus,    s_minus,    0xbe800000, 0x4b189680, 0xffaf5209, 0xbe800000, 0x00000000, 0x00000000},
    // Body 1's pull on body 2 is left out; the massless bodies' zero
    // pulls still quiet a signalling xm.
    {"NaN mass",        0x43a00000, 0x3f000000, 0xbe800000, q_plus,     0x3f000000, 0xbe800000, 0xaaf612c0, 0x3727c5ac},
    {"infinite mass",   0x43a00000, s_plus,     0xbe800000, inf,        0x7fc12345, 0xbe800000, 0xaaf612c0, 0x3727c5ac},
};
// clang-format on

TEST(NaNState, VelocityUpdateLeavesTheX87sNaNs)
{
    for (const Pair& p : pairs) {
        Bodies b = idle();
        b.x[1] = 320, b.y[1] = 240, b.mass[1] = from(p.mass1);
        b.x[2] = from(p.x2), b.y[2] = 340, b.mass[2] = 100;
        b.xm[2] = from(p.xm2), b.ym[2] = from(p.ym2);
        b.pull();
        EXPECT_EQ(hex(b.xm[2]), hex(p.xm2_after)) << p.what;
        EXPECT_EQ(hex(b.ym[2]), hex(p.ym2_after)) << p.what;
        EXPECT_EQ(hex(b.xm[1]), hex(p.xm1_after)) << p.what;
        EXPECT_EQ(hex(b.ym[1]), hex(p.ym1_after)) << p.what;
    }
}

} // namespace
