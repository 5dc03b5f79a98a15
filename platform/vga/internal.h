// What the VGA backend's files share: the VGA's ports and the start and
// end of drawing into its memory.
#pragma once

#include <cstdint>

namespace platform::vga {

// The registers this backend programs, each an index port with its data
// port at the next address.
constexpr std::uint16_t sequencer = 0x3c4;
constexpr std::uint16_t graphics_controller = 0x3ce;
// Input status 1: bit 3 is set during the vertical retrace.
constexpr std::uint16_t input_status = 0x3da;

inline void out_index(std::uint16_t port, std::uint8_t index, std::uint8_t value)
{
    asm volatile("outw %%ax, %%dx" : : "a"(static_cast<std::uint16_t>(value << 8 | index)), "d"(port));
}

inline std::uint8_t in_byte(std::uint16_t port)
{
    std::uint8_t v;
    asm volatile("inb %%dx, %%al" : "=a"(v) : "d"(port));
    return v;
}

// Called by open_window once mode 12h is on, and by close_window before
// the previous mode is put back: the registers set for putpixel, and back.
void start_drawing();
void stop_drawing();

} // namespace platform::vga
