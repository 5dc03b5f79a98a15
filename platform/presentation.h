// The frames' pace and the drawing of the screen into the backend's
// surface, the same for every backend: 60 frames a second, the refresh of
// the original's 640 x 480 mode, whatever the display's own, so a run
// keeps its timeline on a 120 or 144 Hz display too; after a stall the
// pace starts afresh instead of racing to catch up. Unpaced (backend.h's
// frames_paced), frames run as fast as they are computed and the window
// is drawn at most once a refresh. Only the pixels that changed since the
// last drawing are drawn and shown.
#pragma once

namespace platform {

// Called by initgraph once the window has opened, and by closegraph before
// it closes.
void start_presentation();
void stop_presentation();

// Called by kbhit once a frame, when no key waits: brings the window up to
// date with the screen and waits for the next frame. The wait ends early
// once a key has come, in the window or on standard input, and then
// returns true; it ends at once, with false, for an ending signal, for
// kbhit to act on. Nothing, and false, while no window is open.
bool show_screen();

// The next drawing is of the whole window, not only what changed. Called
// by a backend when its window was resized or uncovered.
void ask_full_redraw();

// Draws the screen's changes into the window at once, without waiting:
// show_screen's drawing, and the benchmarks'.
void draw_changes();

} // namespace platform
