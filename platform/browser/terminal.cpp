// A page has no terminal to read keys from and gets no signals: its keys are
// the canvas's, and closing the tab ends it at once.
#include "../backend.h"

namespace platform {

void terminal_raw() {}
void terminal_restore() {}
void terminal_raw_in_foreground() {}
bool stdin_byte_waiting()
{
    return false;
}
void terminal_drop_end_of_file() {}

void catch_signals() {}
int caught_signal()
{
    return 0;
}
void release_signals() {}

} // namespace platform
