// The DOS host: the keyboard is DOS's standard input, asked through int 21h
// function 0Bh, which takes no key, so the key that ends the run is left
// for the command line. DOS looks for Ctrl+C during that call and for
// Ctrl+Break at any time, and its own handling (int 23h, reached from the
// BIOS's int 1Bh for Ctrl+Break) would end the program with the screen
// still in graphics mode. While the screen is open both interrupts are
// taken by handlers that only note which came; the next keyboard poll
// then closes the screen, which puts the video mode back, and
// release_signals ends the program with status 1. DOS writes "^C" on the
// screen before its int 23h, so that shows briefly on the picture.
// DOS puts int 23h back itself when a program ends; int 1Bh it leaves, so
// both are put back before any ending.
#include "../host.h"
#include "dos.h"

#include <cstdint>

// The interrupt that came, 0x23 or 0x1B, or 0: set by the handlers below.
extern "C" volatile std::uint8_t dos_break;
volatile std::uint8_t dos_break;

extern "C" void dos_on_ctrl_c();
extern "C" void dos_on_ctrl_break();
asm(R"(
    .text
dos_on_ctrl_c:
    movb $0x23, %cs:dos_break
    iretw
dos_on_ctrl_break:
    movb $0x1b, %cs:dos_break
    iretw
)");

namespace platform {
namespace {

struct vector {
    std::uint16_t offset, segment;
};

bool taken;
vector ctrl_c, ctrl_break;

vector get_vector(std::uint8_t n)
{
    vector v;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%ax\n\tpopw %%es"
                 : "=a"(v.segment), "=b"(v.offset)
                 : "a"(0x3500 | n)
                 : "cc");
    return v;
}

void set_vector(std::uint8_t n, vector v)
{
    asm volatile("pushw %%ds\n\tmovw %%cx, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(0x2500 | n), "c"(v.segment), "d"(v.offset)
                 : "cc", "memory");
}

std::uint16_t code_segment()
{
    std::uint16_t cs;
    asm("movw %%cs, %0" : "=r"(cs));
    return cs;
}

} // namespace

void catch_signals()
{
    dos_break = 0;
    ctrl_c = get_vector(0x23);
    ctrl_break = get_vector(0x1b);
    const std::uint16_t cs = code_segment();
    set_vector(0x23, {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(&dos_on_ctrl_c)), cs});
    set_vector(0x1b, {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(&dos_on_ctrl_break)), cs});
    taken = true;
}

void terminal_raw() {}

int caught_signal()
{
    return dos_break;
}

void terminal_raw_in_foreground() {}

bool stdin_byte_waiting()
{
    std::uint16_t ax;
    asm volatile("int $0x21" : "=a"(ax) : "a"(0x0b00) : "cc", "memory");
    return (ax & 0xff) != 0;
}

void terminal_drop_end_of_file() {}
void terminal_restore() {}

void release_signals()
{
    if (!taken)
        return;
    set_vector(0x23, ctrl_c);
    set_vector(0x1b, ctrl_break);
    taken = false;
    if (dos_break != 0)
        dos::end(1);
}

} // namespace platform
