// gravdemo's icon for the window manager: the 64 x 64 one of the icons
// installed for the desktop, as the palette's colour numbers, one hex digit
// a pixel, row by row. icon_pixels.cpp is made by tools/icon.cpp
// (scripts/pictures) with the installed icons, so the two never differ.
#pragma once

namespace platform {

constexpr int icon_size = 64;
extern const char* const icon_rows[icon_size];

} // namespace platform
