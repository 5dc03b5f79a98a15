// What the window tests and scripts/pictures need beyond xdotool and xwd:
//   window_tool close WINDOW   asks the window to close as a window manager
//                              does: a WM_PROTOCOLS client message carrying
//                              WM_DELETE_WINDOW, sent only when the window
//                              lists that protocol.
//   window_tool screen FILE    reads an xwd screenshot of the window and checks
//                              that it shows the 640 x 480 screen at a whole
//                              scale, centred on black bars, in the VGA
//                              palette; prints what it found on one line,
//                              with a hash of the 640 x 480 screen shown.
//                              Exits 1 for a colour outside the palette, 3
//                              for a layout that is wrong or not yet redrawn.
//   window_tool png FILE OUT   writes an xwd screenshot out as a PNG picture.
//   window_tool row OUT FILE...
//                              writes screenshots of one height side by side,
//                              8 grey pixels apart, as one PNG picture.
//   window_tool apng NUM DEN OUT FILE...
//                              writes screenshots of one size as an animated
//                              PNG, each shown NUM/DEN seconds, looping; each
//                              frame after the first holds only the box of
//                              pixels that changed. Colours must be the VGA
//                              palette's.
//   window_tool icon WINDOW PNG
//                              checks that the icon the window offers the
//                              window manager (_NET_WM_ICON) is the PNG
//                              picture, pixel for pixel.
#include <X11/XWDFile.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <png.h>

#include "apng.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Written out here rather than taken from the program, so a wrong colour
// in the program's table shows up.
constexpr std::uint32_t vga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

[[noreturn]] void fail(const std::string& why, int status = 1)
{
    std::fprintf(stderr, "window_tool: %s\n", why.c_str());
    std::exit(status);
}

constexpr int bad_layout = 3;

int close_window(const char* id)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        fail("cannot open the display");
    const Window w = std::strtoul(id, nullptr, 0);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    Atom* listed = nullptr;
    int n = 0;
    bool offered = false;
    if (XGetWMProtocols(d, w, &listed, &n))
        for (int i = 0; i < n; ++i)
            offered = offered || listed[i] == del;
    if (listed)
        XFree(listed);
    if (!offered)
        fail("the window does not list WM_DELETE_WINDOW in WM_PROTOCOLS");
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(del);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row
};

std::uint32_t word(const unsigned char* p, bool msb)
{
    return msb ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
               : std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

int shift_of(std::uint32_t mask)
{
    int s = 0;
    while (s < 32 && !(mask >> s & 1))
        ++s;
    if ((mask >> s) != 0xFF)
        fail("only 8-bit colour channels are read");
    return s;
}

// What each channel's 0 to 255 shows: itself on a true-colour visual; on a
// direct-colour one (SDL takes it when offered, for gamma ramps) the colour
// table xwd stored, entry i giving red i, green i and blue i.
struct Ramps {
    std::uint8_t r[256], g[256], b[256];
};

Ramps ramps(const XWDFileHeader& x, const unsigned char* table)
{
    Ramps m;
    for (int i = 0; i < 256; ++i)
        m.r[i] = m.g[i] = m.b[i] = static_cast<std::uint8_t>(i);
    if (x.visual_class != DirectColor)
        return m;
    if (x.ncolors < 256)
        fail("direct-colour screenshot without a full colour table");
    for (int i = 0; i < 256; ++i) {
        const unsigned char* e = table + i * sz_XWDColor;
        m.r[i] = e[4];
        m.g[i] = e[6];
        m.b[i] = e[8];
    }
    return m;
}

// xwd writes its header and colour table most significant byte first and
// the pixels in the byte order it names; only 32 bits a pixel in 8-bit
// channels is read, which is what a 24-bit virtual screen gives.
Shot read_xwd(const char* path)
{
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(f), {}};
    if (b.size() < sz_XWDheader)
        fail(std::string("not an xwd file: ") + path);
    std::uint32_t h[sz_XWDheader / 4];
    for (int i = 0; i < sz_XWDheader / 4; ++i)
        h[i] = word(&b[4 * i], true);
    XWDFileHeader x;
    static_assert(sizeof x == sizeof h);
    std::memcpy(&x, h, sizeof x);
    if (x.pixmap_format != ZPixmap || x.bits_per_pixel != 32 ||
        (x.visual_class != TrueColor && x.visual_class != DirectColor))
        fail("only 32-bit true- or direct-colour screenshots are read");
    const std::size_t start = x.header_size + std::size_t(x.ncolors) * sz_XWDColor;
    if (b.size() < start + std::size_t(x.bytes_per_line) * x.pixmap_height)
        fail("xwd file cut short");
    const Ramps m = ramps(x, &b[x.header_size]);
    const int rs = shift_of(x.red_mask), gs = shift_of(x.green_mask), bs = shift_of(x.blue_mask);
    Shot s;
    s.w = static_cast<int>(x.pixmap_width);
    s.h = static_cast<int>(x.pixmap_height);
    for (int r = 0; r < s.h; ++r)
        for (int c = 0; c < s.w; ++c) {
            const std::uint32_t v = word(&b[start + std::size_t(r) * x.bytes_per_line + 4 * c],
                                         x.byte_order == MSBFirst);
            s.rgb.push_back(std::uint32_t(m.r[v >> rs & 0xFF]) << 16 |
                            m.g[v >> gs & 0xFF] << 8 | m.b[v >> bs & 0xFF]);
        }
    return s;
}

bool in_palette(std::uint32_t c)
{
    for (std::uint32_t p : vga)
        if (p == c)
            return true;
    return false;
}

// Every screen pixel is a uniform s x s block of a palette colour; outside
// the screen all is black. Returns the lit screen pixels' colours.
std::vector<std::uint32_t> screen_pixels(const Shot& s, int scale, int ox, int oy)
{
    std::vector<std::uint32_t> lit;
    for (int r = 0; r < s.h; ++r)
        for (int c = 0; c < s.w; ++c) {
            const std::uint32_t v = s.rgb[std::size_t(r) * s.w + c];
            const int sx = (c - ox) / scale, sy = (r - oy) / scale;
            const bool inside = c >= ox && r >= oy && sx < 640 && sy < 480;
            char where[64];
            std::snprintf(where, sizeof where, " at %d,%d: #%06X", c, r, v);
            if (!in_palette(v))
                fail(std::string("colour outside the palette") + where);
            if (!inside && v != 0)
                fail(std::string("lit pixel on the black bars") + where, bad_layout);
            if (!inside)
                continue;
            const int c0 = ox + sx * scale, r0 = oy + sy * scale;
            if (v != s.rgb[std::size_t(r0) * s.w + c0])
                fail(std::string("screen pixel not one uniform block") + where, bad_layout);
            if (v != 0 && c == c0 && r == r0)
                lit.push_back(v);
        }
    return lit;
}

// FNV-1a over the 640 x 480 screen's colours as the window shows them: the
// same picture gives the same value at any scale and offset.
unsigned long long screen_hash(const Shot& s, int scale, int ox, int oy)
{
    unsigned long long h = 14695981039346656037ull;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            h ^= s.rgb[std::size_t(oy + y * scale) * s.w + ox + x * scale];
            h *= 1099511628211ull;
        }
    return h;
}

int check_screen(const char* path)
{
    const Shot s = read_xwd(path);
    const int scale = std::min(s.w / 640, s.h / 480);
    if (scale < 1)
        fail("window smaller than 640 x 480", bad_layout);
    const int ox = (s.w - 640 * scale) / 2, oy = (s.h - 480 * scale) / 2;
    const std::vector<std::uint32_t> lit = screen_pixels(s, scale, ox, oy);
    const std::set<std::uint32_t> colours(lit.begin(), lit.end());
    std::printf("window %dx%d scale %d origin %d,%d lit %zu colours %zu screen %016llx\n", s.w,
                s.h, scale, ox, oy, lit.size(), colours.size(), screen_hash(s, scale, ox, oy));
    return 0;
}

void write_rgb(const Shot& s, const char* out)
{
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t v : s.rgb)
        rgb.insert(rgb.end(), {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(s.w);
    img.height = static_cast<png_uint_32>(s.h);
    img.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&img, out, 0, rgb.data(), 0, nullptr))
        fail(std::string("cannot write ") + out + ": " + img.message);
}

int write_png(const char* path, const char* out)
{
    write_rgb(read_xwd(path), out);
    return 0;
}

int write_row(const char* out, char** paths, int n)
{
    constexpr int gap = 8;
    std::vector<Shot> shots;
    for (int i = 0; i < n; ++i)
        shots.push_back(read_xwd(paths[i]));
    Shot row;
    row.h = shots[0].h;
    for (const Shot& s : shots) {
        if (s.h != row.h)
            fail("screenshots of different heights");
        row.w += s.w + (row.w ? gap : 0);
    }
    row.rgb.assign(std::size_t(row.w) * row.h, vga[8]);
    int x0 = 0;
    for (const Shot& s : shots) {
        for (int r = 0; r < s.h; ++r)
            std::copy_n(&s.rgb[std::size_t(r) * s.w], s.w, &row.rgb[std::size_t(r) * row.w + x0]);
        x0 += s.w + gap;
    }
    write_rgb(row, out);
    return 0;
}

// Each screenshot as colour numbers of the palette.
int write_animation(int num, int den, const char* out, char** paths, int n)
{
    std::vector<std::vector<std::uint8_t>> frames;
    int w = 0, h = 0;
    for (int i = 0; i < n; ++i) {
        const Shot s = read_xwd(paths[i]);
        if (i > 0 && (s.w != w || s.h != h))
            fail("animation frames of different sizes");
        w = s.w;
        h = s.h;
        std::vector<std::uint8_t> numbers;
        for (std::uint32_t v : s.rgb) {
            const auto p = std::find(std::begin(vga), std::end(vga), v);
            if (p == std::end(vga))
                fail("colour outside the palette in an animation frame");
            numbers.push_back(static_cast<std::uint8_t>(p - vga));
        }
        frames.push_back(numbers);
    }
    if (!write_apng(out, w, h, frames, vga, num, den))
        fail(std::string("cannot write ") + out);
    return 0;
}

// _NET_WM_ICON holds width, height and the ARGB pixels, each in a long.
int check_icon(const char* id, const char* png)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        fail("cannot open the display");
    const Window w = std::strtoul(id, nullptr, 0);
    Atom type;
    int format;
    unsigned long n = 0, left;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &n, &left, &data) != Success ||
        format != 32 || n < 2)
        fail("the window offers no _NET_WM_ICON");
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    const unsigned long iw = v[0], ih = v[1];
    if (n < 2 + iw * ih)
        fail("_NET_WM_ICON cut short");
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, png))
        fail(std::string("cannot read ") + png + ": " + img.message);
    img.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr))
        fail(std::string("cannot read ") + png + ": " + img.message);
    if (img.width != iw || img.height != ih)
        fail("the window's icon is " + std::to_string(iw) + "x" + std::to_string(ih) + ", " + png +
             " is " + std::to_string(img.width) + "x" + std::to_string(img.height));
    for (unsigned long i = 0; i < iw * ih; ++i) {
        const std::uint32_t want = 0xFF000000u | rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
        if ((v[2 + i] & 0xFFFFFFFFu) != want)
            fail("the window's icon differs from " + std::string(png) + " at pixel " +
                 std::to_string(i % iw) + "," + std::to_string(i / iw));
    }
    std::printf("window icon %lux%lu, the same as %s\n", iw, ih, png);
    XFree(data);
    XCloseDisplay(d);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return close_window(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "icon") == 0)
        return check_icon(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "screen") == 0)
        return check_screen(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "png") == 0)
        return write_png(argv[2], argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "row") == 0)
        return write_row(argv[2], argv + 3, argc - 3);
    if (argc >= 6 && std::strcmp(argv[1], "apng") == 0)
        return write_animation(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv + 5, argc - 5);
    std::fprintf(stderr, "usage: window_tool close WINDOW | screen FILE.xwd | png FILE.xwd OUT.png"
                         " | row OUT.png FILE.xwd... | apng NUM DEN OUT.png FILE.xwd..."
                         " | icon WINDOW FILE.png\n");
    return 2;
}
