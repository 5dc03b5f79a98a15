// A whole run from a fixed seed. The digests pin every stored bit of the
// state: any change to the arithmetic, performance work included, that is
// not bit for bit the same changes them.
#include "../support/state.h"
#include "../support/state_digest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The last frame run: every checkpoint up to it is checked. A port whose
// run only repeats another's under the same emulator stops short
// (tests/cross).
#ifndef GRAVDEMO_RUN_FRAMES
#define GRAVDEMO_RUN_FRAMES 10000
#endif

// The frame at which a digest first differs tells how early a change departs.
TEST(Run, FramesFromSeedOnePassFixedStates)
{
    const struct {
        int frame;
        std::uint64_t digest;
    } checkpoints[] = {
        {1, 0x936b373e74b07d48u},
        {10, 0x2fe8193a60d513a4u},
        {100, 0x3159cf33c788c701u},
        {1000, 0x5ca649d7c4ff14f7u},
        {3000, 0xb9094bc174ed3d16u},
        {10000, 0xa6672049ca9248a3u},
    };
    Bodies b = starting(1);
    int frame = 0;
    for (const auto& c : checkpoints) {
        if (c.frame > GRAVDEMO_RUN_FRAMES)
            break;
        for (; frame < c.frame; ++frame)
            b.frame();
        EXPECT_EQ(state_digest(b.x, b.y, b.xm, b.ym, b.mass), c.digest) << "after frame " << c.frame;
        EXPECT_TRUE(b.all_finite()) << "after frame " << c.frame;
    }
}

} // namespace
