// The window's pixels on X11 where SDL's window surface knows no format for
// the display's (30 bits a pixel; 8, through a colour map): an image of the
// window in the visual's own format, filled in the palette's colours as the
// X server allocates them and sent rectangle by rectangle with XPutImage.
// Only the changed pixels cross the connection and nothing waits for the
// server's answer; SDL's other framebuffer, through its renderer, would
// redraw the whole window at every frame, on a software rasteriser where
// there is no GPU.
#include "../palette.h"
#include "internal.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

Display* display;
Window window;
GC gc;
Colormap colours_from;
unsigned long colour[16];
int allocated; // how many of colour[] the server allocated, to free at close
Visual* visual;
int depth;
XImage* image; // the window's size, or null until the first take

bool host_order(const XImage* i)
{
    const std::uint16_t one = 1;
    const bool lsb = *reinterpret_cast<const std::uint8_t*>(&one) == 1;
    return i->byte_order == (lsb ? LSBFirst : MSBFirst);
}

void drop_image()
{
    if (image)
        XDestroyImage(image); // frees the pixels too
    image = nullptr;
}

// A colour cell for each palette colour: on a true-colour visual the server
// only computes the pixel, on a colour map it takes a shared cell.
bool allocate_colours()
{
    allocated = 0;
    for (int c = 0; c < 16; ++c) {
        XColor x{};
        x.red = static_cast<unsigned short>((palette_rgb[c] >> 16 & 0xFF) * 257);
        x.green = static_cast<unsigned short>((palette_rgb[c] >> 8 & 0xFF) * 257);
        x.blue = static_cast<unsigned short>((palette_rgb[c] & 0xFF) * 257);
        if (!XAllocColor(display, colours_from, &x)) {
            SDL_SetError("the X server gave no colour cell for colour %d", c);
            return false;
        }
        colour[c] = x.pixel;
        allocated = c + 1;
    }
    return true;
}

} // namespace

bool open_x11_image()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl_window(), &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return false;
    visual = a.visual;
    depth = a.depth;
    colours_from = a.colormap;
    gc = XCreateGC(display, window, 0, nullptr);
    int w, h;
    if (!allocate_colours() || !take_x11_image(&w, &h)) {
        close_x11_image();
        return false;
    }
    return true;
}

void close_x11_image()
{
    if (!display)
        return;
    drop_image();
    if (allocated > 0)
        XFreeColors(display, colours_from, colour, allocated, 0);
    allocated = 0;
    if (gc)
        XFreeGC(display, gc);
    gc = nullptr;
    display = nullptr;
}

bool x11_image_open()
{
    return display != nullptr;
}

// A new image whenever the window's size has changed since the last one.
bool take_x11_image(int* w, int* h)
{
    SDL_GetWindowSize(sdl_window(), w, h);
    if (image && image->width == *w && image->height == *h)
        return true;
    drop_image();
    if (*w <= 0 || *h <= 0)
        return false;
    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(*w), static_cast<unsigned>(*h), 32, 0);
    if (!image) {
        SDL_OutOfMemory();
        return false;
    }
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * *h));
    if (!image->data) {
        drop_image();
        SDL_OutOfMemory();
        return false;
    }
    return true;
}

// Rows written directly at the widths virtual and real screens use, in the
// host's byte order; any other layout pixel by pixel through Xlib.
void fill_x11_image(const rect& r, int c)
{
    const unsigned long p = colour[c];
    const int bpp = host_order(image) ? image->bits_per_pixel : 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        char* row = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (bpp == 32)
                reinterpret_cast<std::uint32_t*>(row)[x] = static_cast<std::uint32_t>(p);
            else if (bpp == 16)
                reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(p);
            else if (bpp == 8)
                reinterpret_cast<std::uint8_t*>(row)[x] = static_cast<std::uint8_t>(p);
            else
                XPutPixel(image, x, y, p);
        }
    }
}

void push_x11_image(const rect* r, int n)
{
    for (int i = 0; i < n; ++i)
        XPutImage(display, window, gc, image, r[i].x, r[i].y, r[i].x, r[i].y,
                  static_cast<unsigned>(r[i].w), static_cast<unsigned>(r[i].h));
    XFlush(display);
}

} // namespace platform::sdl
