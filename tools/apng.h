// Animated PNG pictures of the screen, for scripts/pictures. libpng writes
// no animation, so the chunks are written here; zlib compresses the pixels.
#pragma once

#include <cstdint>
#include <vector>

// Writes frames of w x h colour numbers (0 to 15, row by row) in the given
// 16 colours (0xRRGGBB) as an animated PNG that loops, each frame shown
// num/den seconds. Every frame after the first holds only the box of pixels
// that changed, the rest transparent. False when the file cannot be written.
bool write_apng(const char* path, int w, int h,
                const std::vector<std::vector<std::uint8_t>>& frames,
                const std::uint32_t* palette, int num, int den);
