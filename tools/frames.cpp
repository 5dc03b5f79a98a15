// gravdemo-frames FRAME...: gravdemo's window at the given frames, for
// scripts/pictures to capture. Runs the frames exactly as gravdemo does,
// from seed 1 instead of the clock, and stops after each given number of
// frames in turn (in increasing order): shows the screen as it is then
// until a byte waits on standard input, reads that byte and goes on. Writes
// "frame N" on standard output once the screen after frame N has been
// handed to the window, so a capture never waits on the clock.
#include "../frame/display.h"
#include "../platform/graphics.h"
#include "../platform/keyboard.h"
#include "../support/state.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    turn_graphics_on();
    Bodies b = starting(1);
    long done = 0;
    for (int i = 1; i < argc; ++i) {
        const long n = std::strtol(argv[i], nullptr, 10);
        for (; done < n; ++done)
            b.frame();
        bool next = kbhit();
        std::printf("frame %ld\n", n);
        std::fflush(stdout);
        while (!next)
            next = kbhit();
        char c;
        if (read(STDIN_FILENO, &c, 1) != 1)
            break;
    }
    closegraph();
    return 0;
}
