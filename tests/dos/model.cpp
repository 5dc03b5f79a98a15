// What DOSBox's x87 makes of the run from seed 1: the simulation built with
// every x87 operation in double (GRAVDEMO_X87_IN_DOUBLE), as DOSBox
// computes them, with the same library functions, DOSBox's own being the
// machine's C library. Prints what DOSTEST.COM RUN n prints in DOSBox.
//   dos_model n
#include "checkpoints.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    run_checkpoints(argc > 1 ? std::atoi(argv[1]) : 1000, [](int frame, std::uint64_t d) {
        std::printf("%d %016llx\n", frame, static_cast<unsigned long long>(d));
    });
}
