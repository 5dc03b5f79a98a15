// The benchmarks' hooks into the presentation, on the SDL backend,
// compiled into the benchmarks only (present_hooks.cpp): present_now shows
// the screen's changes at once, where show_screen waits for the next frame;
// set_scale resizes the open window to s times the screen, as a user would,
// true when the screen is then drawn at that scale.
#pragma once

namespace platform {

void present_now();
bool set_scale(int s);

} // namespace platform
