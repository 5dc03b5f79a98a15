// The host of a build with no terminal and no signals (the web page): its
// keys are the screen's, and closing the page ends it at once, so there is
// nothing to set up or put back.
#include "../host.h"

namespace platform {

void catch_signals() {}
void terminal_raw() {}
int caught_signal()
{
    return 0;
}
void terminal_raw_in_foreground() {}
bool stdin_byte_waiting()
{
    return false;
}
void terminal_drop_end_of_file() {}
void terminal_restore() {}
void release_signals() {}

} // namespace platform
