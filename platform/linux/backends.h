// The screen contract of backend.h, filled by each of the two screen
// backends a Linux build holds, each in its own namespace: sdl/ (SDL2, for
// X11 and SDL's other drivers) and wayland/ (gravdemo's own Wayland
// window). choice.cpp fills backend.h's contract by forwarding to the one
// chosen when the window opens. Both take backend.h's own declarations; a
// backend whose definition strays from them does not link.
#pragma once

#include "../backend.h"

namespace platform::sdl {
#include "../backend_calls.h"
} // namespace platform::sdl

namespace platform::wayland {
#include "../backend_calls.h"
} // namespace platform::wayland
