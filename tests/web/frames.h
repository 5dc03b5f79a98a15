// Frames of the program's simulation from a seed, with no clock, keyboard
// or page: built into the native digest tool and into the browser tests'
// page, so both run the same code on their own number rules.
#pragma once

#include <cstdint>

// Lays out the bodies as main does for the seed and runs that many frames;
// when digests is not null, stores the state digest after each frame there.
void run_frames(std::uint16_t seed, int frames, std::uint64_t* digests);
