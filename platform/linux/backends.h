// The screen contract of backend.h, filled by each of the two screen
// backends a Linux build holds, each in its own namespace: sdl/ (SDL2, for
// X11 and SDL's other drivers) and wayland/ (gravdemo's own Wayland
// window). choice.cpp fills backend.h's contract by forwarding to the one
// chosen when the window opens. Each line is backend.h's declaration; a
// backend whose definition strays from it does not link.
#pragma once

#include "../backend.h"

namespace platform::sdl {
int open_window();
void close_window();
bool frames_paced();
int refresh_rate();
bool take_surface(int* w, int* h);
void fill(const rect& r, int c);
void push(const rect* r, int n);
bool window_hit();
std::uint64_t ticks();
std::uint64_t ticks_per_second();
bool wait_until(std::uint64_t tick);
} // namespace platform::sdl

namespace platform::wayland {
int open_window();
void close_window();
bool frames_paced();
int refresh_rate();
bool take_surface(int* w, int* h);
void fill(const rect& r, int c);
void push(const rect* r, int n);
bool window_hit();
std::uint64_t ticks();
std::uint64_t ticks_per_second();
bool wait_until(std::uint64_t tick);
} // namespace platform::wayland
