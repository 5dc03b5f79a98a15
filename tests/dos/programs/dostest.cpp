// DOSTEST.COM, what the DOS tests run in DOSBox beside GRAVDEMO.COM, built
// from the DOS build's own kernel, pace and library. Its command line
// names one job; each prints its findings on standard output:
//   RUN n    the run from seed 1, the state's digest after frames 1, 10,
//            100, 1000, ... up to n, one "frame digest" line each
//   PACE     opens the screen and times 180 of kbhit's paced frames by the
//            BIOS's clock: "ticks t" (18.2065 a second)
//   BARS     opens the screen, plots 16 bars of colours 0 to 15 through
//            putpixel, reads them back with getpixel and waits for a key;
//            then "wrong n", the pixels that read back otherwise
//   MODE     the video mode the BIOS reports: "mode m"
//   KEY      the key waiting on standard input, taken: "key c" with its
//            code, or "no key"
#include "../../../platform/graphics.h"
#include "../../../platform/keyboard.h"
#include "../checkpoints.h"

#include <cstdio>

#include "../../../platform/dos/dos.h"

namespace {

void open_screen()
{
    std::int16_t driver = 9, mode = 2;
    initgraph(&driver, &mode, "");
    if (graphresult() != 0) {
        std::printf("Graphics error: %s\n", grapherrormsg(graphresult()));
        dos::end(1);
    }
}

// Whether the command line starts with a job's name; rest is what follows.
bool names(const char* job, const char* name, const char** rest)
{
    while (*name && *job == *name)
        ++job, ++name;
    *rest = job;
    return *name == 0;
}

int number(const char* s)
{
    int n = 0;
    while (*s >= '0' && *s <= '9')
        n = n * 10 + (*s++ - '0');
    return n;
}

// DOS's printf has no 64-bit conversion: the digest goes in two halves.
void run(int last)
{
    run_checkpoints(last, [](int frame, std::uint64_t d) {
        std::printf("%d %08lx%08lx\n", frame, static_cast<std::uint32_t>(d >> 32),
                    static_cast<std::uint32_t>(d));
    });
}

// The BIOS's count of timer ticks since midnight, at 0040:006Ch.
std::uint32_t bios_ticks()
{
    std::uint32_t t;
    asm volatile("pushw %%es\n\t"
                 "movw $0x40, %%ax\n\t"
                 "movw %%ax, %%es\n\t"
                 "movl %%es:0x6c, %%eax\n\t"
                 "popw %%es"
                 : "=a"(t));
    return t;
}

void pace()
{
    open_screen();
    kbhit();
    const std::uint32_t start = bios_ticks();
    for (int i = 0; i < 180; ++i)
        kbhit();
    const std::uint32_t ticks = bios_ticks() - start;
    closegraph();
    std::printf("ticks %lu\n", ticks);
}

void bars()
{
    open_screen();
    for (std::int16_t y = 0; y < 480; ++y)
        for (std::int16_t x = 0; x < 640; ++x)
            putpixel(x, y, static_cast<std::int16_t>(x / 40));
    int wrong = 0;
    for (std::int16_t y = 0; y < 480; ++y)
        for (std::int16_t x = 0; x < 640; ++x)
            wrong += getpixel(x, y) != x / 40;
    while (!kbhit()) {
    }
    closegraph();
    std::printf("wrong %d\n", wrong);
}

void mode()
{
    std::uint16_t ax;
    asm volatile("int $0x10" : "=a"(ax) : "a"(0x0f00) : "bx", "cc");
    std::printf("mode %d\n", ax & 0x7f);
}

void key()
{
    std::uint16_t ax, flags;
    asm volatile("int $0x21\n\tpushfw\n\tpopw %1" : "=a"(ax), "=r"(flags) : "a"(0x0600), "d"(0xff) : "cc");
    if (flags & 0x40) // ZF: nothing waits
        std::printf("no key\n");
    else
        std::printf("key %d\n", ax & 0xff);
}

} // namespace

int main()
{
    const char* job = dos::command_tail();
    const char* rest;
    if (names(job, "RUN ", &rest))
        run(number(rest));
    else if (names(job, "PACE", &rest))
        pace();
    else if (names(job, "BARS", &rest))
        bars();
    else if (names(job, "MODE", &rest))
        mode();
    else if (names(job, "KEY", &rest))
        key();
    else {
        std::printf("DOSTEST RUN n, PACE, BARS, MODE or KEY\n");
        return 2;
    }
    return 0;
}
