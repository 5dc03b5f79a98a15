// The x87 as the Windows program runs the simulation, whatever the start
// file linked set: 64-bit precision, rounding to nearest. Built twice
// (tests/cross/windows.cmake), with mingw-w64's usual start file and with
// CRT_fp8.o, which GRAVDEMO_START_FILE names.
#include <gtest/gtest.h>

#include <float.h>

#include <string>

namespace {

unsigned control_word()
{
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void load(unsigned cw)
{
    const unsigned short w = static_cast<unsigned short>(cw);
    asm volatile("fldcw %0" : : "m"(w));
}

unsigned precision(unsigned cw) { return (cw >> 8) & 3; } // 2: 53 bits, 3: 64 bits
unsigned rounding(unsigned cw) { return (cw >> 10) & 3; } // 0: to nearest

TEST(X87, RunsAtSixtyFourBitPrecisionRoundingToNearest)
{
    const unsigned cw = control_word();
    EXPECT_EQ(precision(cw), 3u) << "control word 0x" << std::hex << cw;
    EXPECT_EQ(rounding(cw), 0u) << "control word 0x" << std::hex << cw;
}

// The start file's own reset, which the runtime calls before main, from
// 53-bit precision (as Windows starts a process): the usual one sets 64
// bits, CRT_fp8.o's leaves 53, so the build really starts from what it names.
TEST(X87, StartFileItselfSetsThePrecisionItIsKnownFor)
{
    const unsigned kept = control_word();
    load(0x027f);
    _fpreset();
    const unsigned reset = control_word();
    load(kept);
    const unsigned want = std::string(GRAVDEMO_START_FILE) == "CRT_fp8.o" ? 2u : 3u;
    EXPECT_EQ(precision(reset), want) << GRAVDEMO_START_FILE << " resets the control word to 0x"
                                      << std::hex << reset;
}

} // namespace
