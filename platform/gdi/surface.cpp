// The window's pixels: an eight-bit DIB section of the window's size whose
// colour table is the palette, filled by colour number and pushed to the
// window rectangle by rectangle, so a frame costs what changed in it. GDI
// has no vsync: the shared presentation paces the frames.
#include "../backend.h"
#include "../palette.h"
#include "../screen.h"
#include "internal.h"

#include <cstring>

namespace platform {
namespace {

HDC window_dc; // the window's own (CS_OWNDC)
HDC memory;
HBITMAP bitmap;
HGDIOBJ first_bitmap; // what memory held before bitmap
std::uint8_t* bits;
int bw, bh, stride;

void free_bitmap()
{
    if (!bitmap)
        return;
    SelectObject(memory, first_bitmap);
    DeleteObject(bitmap);
    bitmap = nullptr;
    bits = nullptr;
}

// A top-down bitmap of w x h colour numbers, rows padded to 4 bytes.
bool make_bitmap(int w, int h)
{
    free_bitmap();
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = w;
    info.header.biHeight = -h;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 16;
    for (int c = 0; c < 16; ++c)
        info.colours[c] = {static_cast<BYTE>(palette_rgb[c] & 0xFF),
                           static_cast<BYTE>((palette_rgb[c] >> 8) & 0xFF),
                           static_cast<BYTE>((palette_rgb[c] >> 16) & 0xFF), 0};
    void* p = nullptr;
    bitmap = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p,
                              nullptr, 0);
    if (!bitmap)
        return false;
    first_bitmap = SelectObject(memory, bitmap);
    bits = static_cast<std::uint8_t*>(p);
    bw = w;
    bh = h;
    stride = (w + 3) & ~3;
    return true;
}

} // namespace

bool open_surface()
{
    window_dc = GetDC(gdi_window());
    memory = window_dc ? CreateCompatibleDC(window_dc) : nullptr;
    return memory && make_bitmap(width, height);
}

void close_surface()
{
    free_bitmap();
    if (memory)
        DeleteDC(memory);
    memory = nullptr;
    if (window_dc)
        ReleaseDC(gdi_window(), window_dc);
    window_dc = nullptr;
}

// A minimised window has no pixels; a resized one gets a bitmap of its new size.
bool take_surface(int* w, int* h)
{
    RECT r;
    if (!gdi_window() || !GetClientRect(gdi_window(), &r) || r.right <= 0 || r.bottom <= 0)
        return false;
    if ((r.right != bw || r.bottom != bh || !bitmap) && !make_bitmap(r.right, r.bottom))
        return false;
    *w = bw;
    *h = bh;
    return true;
}

void fill(const rect& r, int c)
{
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memset(bits + y * stride + r.x, c, static_cast<std::size_t>(r.w));
}

void push(const rect* r, int n)
{
    for (int i = 0; i < n; ++i)
        BitBlt(window_dc, r[i].x, r[i].y, r[i].w, r[i].h, memory, r[i].x, r[i].y, SRCCOPY);
    GdiFlush();
}

bool frames_paced()
{
    return true;
}

// Windows says 0 or 1 for the hardware's default rate.
int refresh_rate()
{
    const int hz = window_dc ? GetDeviceCaps(window_dc, VREFRESH) : 0;
    return hz > 1 ? hz : 0;
}

} // namespace platform
