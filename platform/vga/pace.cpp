// The frames' pace on the VGA (presentation.h): each frame waits for the
// start of the next vertical retrace, and mode 12h refreshes 60 times a
// second, so a run keeps the pace of every other build; a frame that took
// longer waits for the next one, which starts the pace afresh. The screen
// is the VGA's memory, drawn as it is plotted, so there is nothing to
// show. The wait is at most one refresh and does not look for keys: a key
// is seen by the next poll, before anything is drawn.
#include "../presentation.h"
#include "internal.h"

namespace platform {
namespace {

bool showing;

bool in_retrace()
{
    return (vga::in_byte(vga::input_status) & 8) != 0;
}

} // namespace

void start_presentation()
{
    showing = true;
}

void stop_presentation()
{
    showing = false;
}

void ask_full_redraw() {}

bool show_screen()
{
    if (!showing)
        return false;
    while (in_retrace()) {
    }
    while (!in_retrace()) {
    }
    return false;
}

} // namespace platform
