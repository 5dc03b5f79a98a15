// The run from seed 1 that DOSTEST.COM RUN n prints in DOSBox and dos_model
// prints beside it: the state's digest after frames 1, 10, 100, ... and
// after the last, handed to print(frame, digest).
#pragma once

#include "../../simulation/bodies.h"
#include "../../support/state_digest.h"

#include <cstdint>

template <class Print>
void run_checkpoints(int last, Print print)
{
    float x[64], y[64], xm[64], ym[64], mass[64];
    gravdemo::srand(1);
    init_bodies(x, y, xm, ym, mass);
    set_central_body(x, y, xm, ym, mass);
    int next = 1;
    for (int frame = 1; frame <= last; ++frame) {
        move_bodies(x, y, xm, ym);
        calc_vectors(x, y, xm, ym, mass);
        if (frame == next || frame == last) {
            print(frame, state_digest(x, y, xm, ym, mass));
            next *= 10;
        }
    }
}
