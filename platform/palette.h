// The colours a backend shows for the screen's numbers 0 to 15: the 16-colour
// VGA palette, as 0xRRGGBB.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint32_t palette_rgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

} // namespace platform
