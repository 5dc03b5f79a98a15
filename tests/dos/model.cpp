// What DOSBox's x87 makes of the run from seed 1: the simulation built with
// every x87 operation in double (GRAVDEMO_X87_IN_DOUBLE), as DOSBox
// computes them, with the same library functions, DOSBox's own being the
// machine's C library. Prints what DOSTEST.COM RUN n prints in DOSBox.
//   dos_model n
#include "../../simulation/bodies.h"
#include "../../support/state_digest.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int last = argc > 1 ? std::atoi(argv[1]) : 1000;
    float x[64], y[64], xm[64], ym[64], mass[64];
    gravdemo::srand(1);
    init_bodies(x, y, xm, ym, mass);
    set_central_body(x, y, xm, ym, mass);
    int next = 1;
    for (int frame = 1; frame <= last; ++frame) {
        move_bodies(x, y, xm, ym);
        calc_vectors(x, y, xm, ym, mass);
        if (frame == next || frame == last) {
            std::printf("%d %016llx\n", frame,
                        static_cast<unsigned long long>(state_digest(x, y, xm, ym, mass)));
            next *= 10;
        }
    }
}
