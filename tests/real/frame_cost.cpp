// frame_cost: the processor time of one frame's own arithmetic (the motion
// step with its plots and the velocity update, as main runs them), for the
// pacing test to set the program's paced cost beside. Runs 600 frames from
// seed 1 five times over on this thread's clock, which counts only this
// process's work on a shared machine, and prints the least time a frame
// took, in nanoseconds.
#include "../../support/state.h"

#include <cstdio>
#include <ctime>

namespace {

double thread_ns()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

} // namespace

int main()
{
    constexpr int frames = 600;
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        Bodies b = starting(1);
        const double t0 = thread_ns();
        for (int i = 0; i < frames; ++i)
            b.frame();
        const double per = (thread_ns() - t0) / frames;
        if (round == 0 || per < best)
            best = per;
    }
    std::printf("%.0f\n", best);
    return 0;
}
