// What the window tests need beyond xdotool and xwd:
//   window_tool close WINDOW   asks the window to close as a window manager
//                              does: a WM_PROTOCOLS client message carrying
//                              WM_DELETE_WINDOW, sent only when the window
//                              lists that protocol.
//   window_tool screen FILE [FULL]
//                              reads a screenshot of the window (xwd, or PNG
//                              when FILE ends in .png) and checks
//                              that it shows the 640 x 480 screen at a whole
//                              scale, centred on black bars, in the VGA
//                              palette (as the display's depth shows it);
//                              prints what it found on one line, with a hash
//                              of the 640 x 480 screen shown. A window smaller
//                              than the screen shows it scaled down, aspect
//                              kept: given FULL, a shot of the same screen at
//                              a whole scale, each window pixel must be lit in
//                              a colour of the screen pixels it stands for,
//                              and black only when all of them are.
//                              Exits 1 for a colour outside the palette, 3
//                              for a layout that is wrong or not yet redrawn.
//   window_tool press KEY PID  presses and releases KEY (a keysym name) in
//                              the focused window through XTEST and prints
//                              how many milliseconds passed from sending it
//                              to the end of process PID.
//   window_tool type MS PROGRAM
//                              runs PROGRAM in a new pseudo-terminal, as its
//                              foreground job; once the terminal takes single
//                              keys, waits MS milliseconds, types q and prints
//                              how many milliseconds passed from typing it to
//                              the program's end, which must be status 0.
//   window_tool flood KIND WINDOW RATE SECONDS
//                              asks the display for RATE events a second
//                              about the window for SECONDS seconds, each
//                              undoing the one before: KIND focus moves the
//                              input focus between the window and the root
//                              window, move moves the window by 8 pixels,
//                              resize grows it by 8 pixels each way,
//                              configure sends it a window manager's
//                              ConfigureNotify of such a move, pointer
//                              warps the pointer 8 pixels inside it, state
//                              sets and clears its _NET_WM_STATE_ABOVE.
//   window_tool sizes WINDOW WxH...
//                              resizes the window to each size in turn, the
//                              requests sent together, so that the window
//                              hears of them all at once.
//   window_tool ended PID FILE
//                              waits for process PID to end and prints how
//                              many milliseconds passed from the time FILE
//                              holds (the monotonic clock in nanoseconds,
//                              written by wayland_shim in wtype as it sends
//                              a key; waited for up to a second) to the end.
//   window_tool icon WINDOW PNG
//                              checks that the icon the window offers the
//                              window manager (_NET_WM_ICON) is the PNG
//                              picture, pixel for pixel.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <X11/XWDFile.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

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

Display* open_display()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        fail("cannot open the display");
    return d;
}

int close_window(const char* id)
{
    Display* d = open_display();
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
    int bits[3] = {8, 8, 8};        // of red, green and blue on the display
    std::vector<std::uint8_t> ramp[3]; // what each channel value shows
    bool mapped = false;            // through a colour map: each colour as itself
};

std::uint32_t word(const unsigned char* p, bool msb)
{
    return msb ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
               : std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

struct Channel {
    int shift, bits;
};

Channel channel_of(std::uint32_t mask)
{
    Channel c{0, 0};
    while (c.shift < 32 && !(mask >> c.shift & 1))
        ++c.shift;
    while (c.shift + c.bits < 32 && (mask >> (c.shift + c.bits) & 1))
        ++c.bits;
    if (c.bits < 2 || c.bits > 16)
        fail("only colour channels of 2 to 16 bits are read");
    return c;
}

// A channel's value in 8 bits: the top 8 of a wider one; a narrower one
// repeated into the low bits, as a display widens it.
std::uint32_t widen(std::uint32_t v, int bits)
{
    if (bits >= 8)
        return v >> (bits - 8);
    std::uint32_t out = 0;
    int filled = 0;
    for (; filled < 8; filled += bits)
        out = out << bits | v;
    return out >> (filled - 8);
}

// What each channel's values show (0 to 255): on a true-colour visual the
// value itself, widened or narrowed to 8 bits; on a direct-colour one (SDL
// takes it when offered, for gamma ramps) the colour table xwd stored,
// entry i giving red i, green i and blue i.
void fill_ramps(Shot& s, const XWDFileHeader& x, const unsigned char* table)
{
    for (int i = 0; i < 3; ++i) {
        const std::size_t n = std::size_t(1) << s.bits[i];
        if (x.visual_class == DirectColor && x.ncolors < n)
            fail("direct-colour screenshot without a full colour table");
        for (std::size_t v = 0; v < n; ++v)
            s.ramp[i].push_back(x.visual_class == DirectColor
                                    ? table[v * sz_XWDColor + 4 + 2 * i]
                                    : static_cast<std::uint8_t>(widen(static_cast<std::uint32_t>(v), s.bits[i])));
    }
}

// An 8-bit screenshot through a colour map: each pixel is the colour its
// entry in the table xwd stored holds (16 bits a channel, the top 8 kept).
void read_mapped(Shot& s, const XWDFileHeader& x, const std::vector<unsigned char>& b, std::size_t start)
{
    std::uint32_t table[256] = {};
    const unsigned char* t = &b[x.header_size];
    for (std::size_t i = 0; i < x.ncolors; ++i, t += sz_XWDColor) {
        const std::uint32_t pixel = word(t, true);
        if (pixel < 256)
            table[pixel] = std::uint32_t(t[4]) << 16 | std::uint32_t(t[6]) << 8 | t[8];
    }
    s.mapped = true;
    for (int r = 0; r < s.h; ++r)
        for (int c = 0; c < s.w; ++c)
            s.rgb.push_back(table[b[start + std::size_t(r) * x.bytes_per_line + c]]);
}

// xwd writes its header and colour table most significant byte first and
// the pixels in the byte order it names; 8, 16 or 32 bits a pixel of true
// or direct colour are read, which is what virtual screens of depth 8, 15,
// 16, 24 and 30 give, and 8 through a colour map.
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
    const bool mapped = x.bits_per_pixel == 8 && x.visual_class == PseudoColor;
    if (x.pixmap_format != ZPixmap ||
        (!mapped && ((x.bits_per_pixel != 32 && x.bits_per_pixel != 16 && x.bits_per_pixel != 8) ||
                     (x.visual_class != TrueColor && x.visual_class != DirectColor))))
        fail("only 8-, 16- and 32-bit true- or direct-colour and 8-bit mapped screenshots are read");
    const std::size_t start = x.header_size + std::size_t(x.ncolors) * sz_XWDColor;
    if (b.size() < start + std::size_t(x.bytes_per_line) * x.pixmap_height)
        fail("xwd file cut short");
    Shot s;
    s.w = static_cast<int>(x.pixmap_width);
    s.h = static_cast<int>(x.pixmap_height);
    if (mapped) {
        read_mapped(s, x, b, start);
        return s;
    }
    const Channel ch[3] = {channel_of(x.red_mask), channel_of(x.green_mask), channel_of(x.blue_mask)};
    const bool msb = x.byte_order == MSBFirst;
    const int bytes = static_cast<int>(x.bits_per_pixel / 8);
    for (int i = 0; i < 3; ++i)
        s.bits[i] = ch[i].bits;
    fill_ramps(s, x, &b[x.header_size]);
    for (int r = 0; r < s.h; ++r)
        for (int c = 0; c < s.w; ++c) {
            const unsigned char* p = &b[start + std::size_t(r) * x.bytes_per_line + bytes * c];
            const std::uint32_t v = bytes == 4   ? word(p, msb)
                                    : bytes == 1 ? p[0]
                                    : (msb ? std::uint32_t(p[0]) << 8 | p[1]
                                           : std::uint32_t(p[1]) << 8 | p[0]);
            std::uint32_t rgb = 0;
            for (int i = 0; i < 3; ++i)
                rgb = rgb << 8 | s.ramp[i][v >> ch[i].shift & ((1u << ch[i].bits) - 1)];
            s.rgb.push_back(rgb);
        }
    return s;
}

// A PNG screenshot (grim's, on Wayland) holds 8 bits a channel.
Shot read_png(const char* path)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path))
        fail(std::string("cannot read ") + path + ": " + img.message);
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> b(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, b.data(), 0, nullptr))
        fail(std::string("cannot read ") + path + ": " + img.message);
    Shot s;
    s.w = static_cast<int>(img.width);
    s.h = static_cast<int>(img.height);
    for (int i = 0; i < 3; ++i)
        for (int v = 0; v < 256; ++v)
            s.ramp[i].push_back(static_cast<std::uint8_t>(v));
    for (std::size_t i = 0; i + 2 < b.size(); i += 3)
        s.rgb.push_back(std::uint32_t(b[i]) << 16 | b[i + 1] << 8 | b[i + 2]);
    return s;
}

Shot read_shot(const char* path)
{
    const std::string name = path;
    return name.size() > 4 && name.ends_with(".png") ? read_png(path) : read_xwd(path);
}

// A palette colour as a display of the shot's depth shows it: a channel
// narrower than 8 bits keeps the colour's top bits; a wider one is the
// colour scaled to its range, which shows as the colour itself, and so does
// a colour map's entry.
std::uint32_t as_shown(std::uint32_t c, const Shot& s)
{
    if (s.mapped)
        return c;
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t v = c >> (16 - 8 * i) & 0xFF;
        out = out << 8 | (s.bits[i] > 8 ? v : s.ramp[i][v >> (8 - s.bits[i])]);
    }
    return out;
}

bool in_palette(std::uint32_t c, const Shot& s)
{
    for (std::uint32_t p : vga)
        if (as_shown(p, s) == c)
            return true;
    return false;
}

// A window pixel and its colour, for a failure's message.
std::string at(int c, int r, std::uint32_t v)
{
    char where[64];
    std::snprintf(where, sizeof where, " at %d,%d: #%06X", c, r, v);
    return where;
}

// Fails unless the window pixel is a palette colour, and black where it is
// not inside the picture.
void check_pixel(const Shot& s, int c, int r, bool inside)
{
    const std::uint32_t v = s.rgb[std::size_t(r) * s.w + c];
    if (!in_palette(v, s))
        fail("colour outside the palette" + at(c, r, v));
    if (!inside && v != 0)
        fail("lit pixel on the black bars" + at(c, r, v), bad_layout);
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
            check_pixel(s, c, r, inside);
            if (!inside)
                continue;
            const int c0 = ox + sx * scale, r0 = oy + sy * scale;
            if (v != s.rgb[std::size_t(r0) * s.w + c0])
                fail("screen pixel not one uniform block" + at(c, r, v), bad_layout);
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

// The 640 x 480 screen's colours out of a shot at a whole scale.
std::vector<std::uint32_t> whole_screen(const Shot& s)
{
    const int scale = std::min(s.w / 640, s.h / 480);
    if (scale < 1)
        fail("the full shot is smaller than 640 x 480");
    const int ox = (s.w - 640 * scale) / 2, oy = (s.h - 480 * scale) / 2;
    std::vector<std::uint32_t> screen;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            screen.push_back(s.rgb[std::size_t(oy + y * scale) * s.w + ox + x * scale]);
    return screen;
}

// Scaled down, the picture is the largest 4:3 rectangle that fits, centred;
// screen pixel (x, y) falls on picture pixel (x * pw / 640, y * ph / 480).
int check_reduced(const Shot& s, const char* full)
{
    int pw = s.w, ph = std::max(1, s.w * 3 / 4);
    if (s.w * 3 > s.h * 4) {
        ph = s.h;
        pw = std::max(1, s.h * 4 / 3);
    }
    const int ox = (s.w - pw) / 2, oy = (s.h - ph) / 2;
    std::size_t lit = 0;
    std::set<std::uint32_t> colours;
    for (int r = 0; r < s.h; ++r)
        for (int c = 0; c < s.w; ++c) {
            const std::uint32_t v = s.rgb[std::size_t(r) * s.w + c];
            check_pixel(s, c, r, c >= ox && c < ox + pw && r >= oy && r < oy + ph);
            if (v != 0) {
                ++lit;
                colours.insert(v);
            }
        }
    if (full) {
        const std::vector<std::uint32_t> screen = whole_screen(read_shot(full));
        std::vector<std::set<std::uint32_t>> under(std::size_t(pw) * ph);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (const std::uint32_t v = screen[std::size_t(y) * 640 + x])
                    under[std::size_t(y * ph / 480) * pw + x * pw / 640].insert(v);
        for (int r = 0; r < ph; ++r)
            for (int c = 0; c < pw; ++c) {
                const std::uint32_t v = s.rgb[std::size_t(oy + r) * s.w + ox + c];
                const auto& u = under[std::size_t(r) * pw + c];
                char where[96];
                std::snprintf(where, sizeof where, " at picture pixel %d,%d: #%06X", c, r, v);
                if (v == 0 && !u.empty())
                    fail(std::string("a lit screen pixel is lost") + where, bad_layout);
                if (v != 0 && !u.count(v))
                    fail(std::string("a colour none of its screen pixels has") + where, bad_layout);
            }
    }
    std::printf("window %dx%d picture %dx%d origin %d,%d lit %zu colours %zu\n", s.w, s.h, pw, ph,
                ox, oy, lit, colours.size());
    return 0;
}

int check_screen(const char* path, const char* full)
{
    const Shot s = read_shot(path);
    const int scale = std::min(s.w / 640, s.h / 480);
    if (scale < 1)
        return check_reduced(s, full);
    const int ox = (s.w - 640 * scale) / 2, oy = (s.h - 480 * scale) / 2;
    const std::vector<std::uint32_t> lit = screen_pixels(s, scale, ox, oy);
    const std::set<std::uint32_t> colours(lit.begin(), lit.end());
    std::printf("window %dx%d scale %d origin %d,%d lit %zu colours %zu screen %016llx\n", s.w,
                s.h, scale, ox, oy, lit.size(), colours.size(), screen_hash(s, scale, ox, oy));
    return 0;
}

// _NET_WM_ICON holds width, height and the ARGB pixels, each in a long.
int check_icon(const char* id, const char* png)
{
    Display* d = open_display();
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

double seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Everything slow (the connection, the key's lookup, watching the process)
// is done before the clock starts.
int press(const char* key, const char* pid)
{
    Display* d = open_display();
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        fail("the display has no XTEST extension");
    const KeySym sym = XStringToKeysym(key);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0)
        fail(std::string("no key for ") + key);
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, std::atoi(pid), 0));
    if (watch < 0)
        fail(std::string("cannot watch process ") + pid);
    const double start = seconds();
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1)
        fail("the process did not end within 10 s of the key");
    std::printf("%.2f\n", (seconds() - start) * 1000);
    XCloseDisplay(d);
    return 0;
}

int ended(const char* pid, const char* file)
{
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, std::atoi(pid), 0));
    if (watch < 0)
        fail(std::string("cannot watch process ") + pid);
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1)
        fail("the process did not end within 10 s");
    const double end = seconds();
    double sent = 0;
    for (int tries = 0; tries < 100 && sent == 0; ++tries) {
        std::ifstream f(file);
        if (!(f >> sent))
            usleep(10000);
    }
    if (sent == 0)
        fail(std::string("no time in ") + file);
    std::printf("%.2f\n", (end - sent * 1e-9) * 1000);
    return 0;
}

// The terminal's settings as the program left them are read on the
// terminal's other side, so nothing is done to the program to watch it.
int type(const char* ms, char* program)
{
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        fail("cannot open a pseudo-terminal");
    if (pid == 0) {
        char* args[] = {program, nullptr};
        execv(program, args);
        _exit(127);
    }
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (watch < 0)
        fail("cannot watch the program");
    termios t{};
    for (int tries = 0; tcgetattr(master, &t) != 0 || (t.c_lflag & ICANON); ++tries) {
        if (tries == 1000)
            fail("the terminal never took single keys");
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 10) == 1)
            fail("the program ended before a key");
    }
    usleep(static_cast<useconds_t>(std::atoi(ms)) * 1000);
    const double start = seconds();
    if (write(master, "q", 1) != 1)
        fail("cannot type into the pseudo-terminal");
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1)
        fail("the program did not end within 10 s of the key");
    const double took = seconds() - start;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the key ended the program with status " + std::to_string(status));
    std::printf("%.2f\n", took * 1000);
    return 0;
}

} // namespace

// The window may be gone before the flood ends: what is asked of it then
// fails, which is no failure of the flood.
int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

// The window a flood is about and its geometry when the flood began. Each
// kind's step asks the display for its i-th event: odd steps move away
// from that geometry, even steps come back.
struct Flood {
    Display* d;
    Window w;
    XWindowAttributes a;
    Atom state, above;
};

void focus_step(const Flood& f, long i)
{
    XSetInputFocus(f.d, i % 2 ? f.w : DefaultRootWindow(f.d), RevertToNone, CurrentTime);
}

void move_step(const Flood& f, long i)
{
    XMoveWindow(f.d, f.w, f.a.x + int(i % 2) * 8, f.a.y + int(i % 2) * 8);
}

void resize_step(const Flood& f, long i)
{
    XResizeWindow(f.d, f.w, f.a.width + unsigned(i % 2) * 8, f.a.height + unsigned(i % 2) * 8);
}

// What a window manager sends after moving a window it has framed.
void configure_step(const Flood& f, long i)
{
    XEvent e{};
    e.xconfigure.type = ConfigureNotify;
    e.xconfigure.event = e.xconfigure.window = f.w;
    e.xconfigure.x = f.a.x + int(i % 2) * 8;
    e.xconfigure.y = f.a.y + int(i % 2) * 8;
    e.xconfigure.width = f.a.width;
    e.xconfigure.height = f.a.height;
    XSendEvent(f.d, f.w, False, StructureNotifyMask, &e);
}

void pointer_step(const Flood& f, long i)
{
    XWarpPointer(f.d, None, f.w, 0, 0, 0, 0, f.a.width / 2 + int(i % 2) * 8, f.a.height / 2);
}

// What a window manager sets as the window's state changes.
void state_step(const Flood& f, long i)
{
    XChangeProperty(f.d, f.w, f.state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&f.above), int(i % 2));
}

struct FloodKind {
    const char* name;
    void (*step)(const Flood&, long);
};

constexpr FloodKind floods[] = {
    {"focus", focus_step},         {"move", move_step},       {"resize", resize_step},
    {"configure", configure_step}, {"pointer", pointer_step},     {"state", state_step},
};

int flood(const char* kind, const char* id, const char* rate, const char* secs)
{
    const FloodKind* k = std::find_if(std::begin(floods), std::end(floods),
                                      [&](const FloodKind& f) { return std::strcmp(f.name, kind) == 0; });
    if (k == std::end(floods))
        fail(std::string("no flood of kind ") + kind);
    Flood f{open_display(), std::strtoul(id, nullptr, 0), {}, None, None};
    f.state = XInternAtom(f.d, "_NET_WM_STATE", False);
    f.above = XInternAtom(f.d, "_NET_WM_STATE_ABOVE", False);
    if (!XGetWindowAttributes(f.d, f.w, &f.a))
        fail(std::string("no window ") + id);
    XSetErrorHandler(ignore_errors);
    const double per = 1.0 / std::atof(rate);
    const double start = seconds(), until = start + std::atof(secs);
    for (long i = 1; seconds() < until; ++i) {
        k->step(f, i);
        XFlush(f.d);
        const double next = start + double(i) * per - seconds();
        if (next > 0)
            usleep(static_cast<useconds_t>(next * 1e6));
    }
    XCloseDisplay(f.d);
    return 0;
}

int sizes(const char* id, char** each, int n)
{
    Display* d = open_display();
    const Window w = std::strtoul(id, nullptr, 0);
    for (int i = 0; i < n; ++i) {
        unsigned width, height;
        char end;
        if (std::sscanf(each[i], "%ux%u%c", &width, &height, &end) != 2 || !width || !height)
            fail(std::string("not a size: ") + each[i]);
        XResizeWindow(d, w, width, height);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "sizes") == 0)
        return sizes(argv[2], argv + 3, argc - 3);
    if (argc == 6 && std::strcmp(argv[1], "flood") == 0)
        return flood(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return close_window(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "icon") == 0)
        return check_icon(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "screen") == 0)
        return check_screen(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc == 4 && std::strcmp(argv[1], "press") == 0)
        return press(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "type") == 0)
        return type(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "ended") == 0)
        return ended(argv[2], argv[3]);
    std::fprintf(stderr, "usage: window_tool close WINDOW | screen FILE.xwd [FULL.xwd]"
                         " | press KEY PID | type MS PROGRAM | ended PID FILE"
                         " | icon WINDOW FILE.png | flood KIND WINDOW RATE SECONDS"
                         " | sizes WINDOW WxH...\n");
    return 2;
}
