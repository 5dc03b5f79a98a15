// gravdemo's graphics kernel: one 640 x 480 screen of 16 colours, shown in
// a window by the platform's backend. The program opens it once, plots
// pixels into it and closes it once; the screen reaches the window at every
// keyboard poll.
// putpixel and getpixel are defined in screen.cpp, the others in
// graphics.cpp; backend.h maps the rest of the platform layer.
#pragma once

#include <cstdint>

// Opens the screen when asked for driver 9, mode 2 (640 x 480, 16 colours);
// the driver path is accepted and ignored, as no driver file exists. Every
// pixel starts as colour 0. The outcome is read with graphresult.
void initgraph(std::int16_t* driver, std::int16_t* mode, const char* path);

// 0 when the last initgraph opened the screen, a negative code otherwise.
int graphresult();

// One line of text for a graphresult code, with the backend's reason where
// opening the window failed. Valid until the next initgraph.
const char* grapherrormsg(int code);

// Keeps the colour's low four bits, as a four-plane display does; a pixel
// outside the screen is ignored. Works whether or not the window is open.
void putpixel(std::int16_t x, std::int16_t y, std::int16_t col);

// The colour last plotted at a pixel (0 to 15); 0 outside the screen.
int getpixel(std::int16_t x, std::int16_t y);

// Closes the window and returns the terminal to the settings it had, the
// key that ended the run still queued unless it is the terminal's
// end-of-file character. When a signal that ends the process came while the
// screen was open, it then ends the process by that signal instead of
// returning.
void closegraph();
