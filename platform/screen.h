// The screen every backend shows: 640 x 480 colour numbers, kept by
// screen.cpp (which also defines the kernel's putpixel and getpixel), and the
// list of pixels changed since a backend last drew them.
#pragma once

#include <cstdint>

namespace platform {

constexpr int width = 640;
constexpr int height = 480;

// The screen as colour numbers 0 to 15, row by row.
const std::uint8_t* screen_pixels();

// Every pixel back to colour 0; the next take_changes asks for a full redraw.
void clear_screen();

// Pixels changed since the last take_changes, each as y * width + x.
// Returns the count; when more than max_changes changed, returns -1 and
// the whole screen is to be redrawn.
// A frame plots 126 pixels; beyond this many changes a full redraw is cheaper.
constexpr int max_changes = 4096;
int take_changes(const std::int32_t** list);

} // namespace platform
