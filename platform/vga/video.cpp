// The VGA screen backend: mode 12h (640 x 480, 16 colours) through the
// video BIOS (int 10h), the mode found at the start put back at the end.
// A machine without a VGA is told apart by the BIOS's display combination
// (function 1Ah, which an EGA's or older BIOS does not know) and named in
// the error line. The program draws straight into the VGA's memory
// (pixels.cpp) and paces its frames by the vertical retrace (pace.cpp);
// there is no window, so of backend.h only the opening, the closing and
// window_hit are here. Its keys are DOS's standard input (the DOS host).
#include "../backend.h"
#include "internal.h"

namespace platform {
namespace {

constexpr std::uint8_t mode_12h = 0x12;

bool open;
std::uint8_t previous;

void set_mode(std::uint8_t mode)
{
    std::uint16_t ax = mode;
    asm volatile("int $0x10" : "+a"(ax) : : "bx", "cx", "dx", "si", "di", "cc", "memory");
}

// The BIOS's current mode, without the bit that kept the memory.
std::uint8_t current_mode()
{
    std::uint16_t ax;
    asm volatile("int $0x10" : "=a"(ax) : "a"(0x0f00) : "bx", "cc");
    return ax & 0x7f;
}

// What the machine has in place of a VGA, or nullptr for a VGA.
const char* not_vga()
{
    std::uint16_t ax, bx;
    asm volatile("int $0x10" : "=a"(ax), "=b"(bx) : "a"(0x1a00), "b"(0) : "cx", "dx", "cc");
    if ((ax & 0xff) == 0x1a) {
        switch (bx & 0xff) {
        case 0x07:
        case 0x08:
            return nullptr;
        case 0x01:
            return "the display adapter is a monochrome adapter (MDA)";
        case 0x02:
            return "the display adapter is a CGA";
        case 0x04:
        case 0x05:
            return "the display adapter is an EGA";
        case 0x0a:
        case 0x0b:
        case 0x0c:
            return "the display adapter is an MCGA, which has no 16-colour 640 x 480 mode";
        default:
            return "the video BIOS names no VGA as the active display";
        }
    }
    // Function 12h, 10h: an EGA's BIOS answers with its memory in BL.
    ax = 0x1200;
    bx = 0x0010;
    asm volatile("int $0x10" : "+a"(ax), "+b"(bx) : : "cx", "dx", "cc");
    if ((bx & 0xff) != 0x10)
        return "the display adapter is an EGA";
    if (current_mode() == 7)
        return "the display adapter is a monochrome one (MDA or Hercules)";
    return "the display adapter is a CGA";
}

} // namespace

int open_window()
{
    const std::uint8_t was = current_mode();
    if (const char* why = not_vga()) {
        set_failure("No VGA found", why);
        return no_video;
    }
    set_mode(mode_12h);
    if (current_mode() != mode_12h) {
        set_mode(was);
        set_failure("VGA mode 12h would not start", "the video BIOS kept another mode");
        return no_video;
    }
    previous = was;
    open = true;
    vga::start_drawing();
    return opened;
}

void close_window()
{
    if (!open)
        return;
    vga::stop_drawing();
    set_mode(previous);
    open = false;
}

// The screen has no window: no close button, and its keys are the host's.
bool window_hit()
{
    return false;
}

} // namespace platform
