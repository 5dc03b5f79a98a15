// What the GDI backend's files share among themselves, under the file that
// defines each. What they ask of the Windows host is in ../win32/win32.h.
#pragma once

#include <windows.h>

namespace platform {

// window.cpp: the open window, or null.
HWND gdi_window();

// surface.cpp: open_surface makes the window's pixels, false when Windows
// gives none; close_surface lets them go.
bool open_surface();
void close_surface();

} // namespace platform
