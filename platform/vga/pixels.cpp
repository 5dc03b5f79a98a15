// The kernel's pixels on the VGA: in mode 12h the screen is the VGA's own
// memory at segment A000h, four planes of 80 bytes a row, one bit a pixel
// in each. A pixel is written through the graphics controller: set/reset
// gives all four planes' bits from the colour, the bit mask picks the one
// pixel of the byte, and reading the byte first loads the others into the
// latches, so they are written back as they were. A pixel is read plane by
// plane through read map select. Nothing is kept in the program's memory:
// before the screen is open, and after it is closed, there is no screen,
// and a pixel plotted then is ignored and reads as 0.
#include "../graphics.h"
#include "../screen.h"
#include "internal.h"

using namespace platform::vga;

namespace platform {
namespace {

constexpr std::uint8_t set_reset = 0, enable_set_reset = 1, read_map = 4, bit_mask = 8;
constexpr std::uint8_t map_mask = 2;
constexpr int row_bytes = width / 8;

bool drawing;

// Reads the latches' byte at an offset of the VGA's memory and writes it
// back: what is written comes from set/reset where the bit mask allows.
void rewrite(std::uint16_t offset)
{
    asm volatile("movw $0xa000, %%ax\n\t"
                 "movw %%ax, %%fs\n\t"
                 "orb %%al, %%fs:(%%bx)"
                 :
                 : "b"(offset)
                 : "ax", "memory", "cc");
}

std::uint8_t read_byte(std::uint16_t offset)
{
    std::uint8_t v;
    asm volatile("movw $0xa000, %%ax\n\t"
                 "movw %%ax, %%fs\n\t"
                 "movb %%fs:(%%bx), %%al"
                 : "=a"(v)
                 : "b"(offset)
                 : "memory");
    return v;
}

} // namespace

void vga::start_drawing()
{
    out_index(sequencer, map_mask, 0x0f);
    out_index(graphics_controller, enable_set_reset, 0x0f);
    drawing = true;
}

// The BIOS's settings for mode 12h, as other programs expect them.
void vga::stop_drawing()
{
    drawing = false;
    out_index(graphics_controller, enable_set_reset, 0);
    out_index(graphics_controller, bit_mask, 0xff);
}

// Setting the mode has cleared the VGA's memory; clearing it again is for
// a screen opened once more without closing.
void clear_screen()
{
    if (!drawing)
        return;
    out_index(graphics_controller, set_reset, 0);
    out_index(graphics_controller, bit_mask, 0xff);
    for (std::uint16_t o = 0; o < row_bytes * height; ++o)
        rewrite(o);
}

} // namespace platform

using namespace platform;

void putpixel(std::int16_t x, std::int16_t y, std::int16_t col)
{
    if (!drawing || x < 0 || x >= width || y < 0 || y >= height)
        return;
    out_index(graphics_controller, set_reset, static_cast<std::uint8_t>(col & 15));
    out_index(graphics_controller, bit_mask, static_cast<std::uint8_t>(0x80 >> (x & 7)));
    rewrite(static_cast<std::uint16_t>(y * row_bytes + x / 8));
}

int getpixel(std::int16_t x, std::int16_t y)
{
    if (!drawing || x < 0 || x >= width || y < 0 || y >= height)
        return 0;
    const auto offset = static_cast<std::uint16_t>(y * row_bytes + x / 8);
    int col = 0;
    for (int plane = 3; plane >= 0; --plane) {
        out_index(graphics_controller, read_map, static_cast<std::uint8_t>(plane));
        col = col << 1 | ((read_byte(offset) >> (7 - (x & 7))) & 1);
    }
    return col;
}
