/*
 * Writes frames of palette numbers as one endlessly looping animated PNG. After the header chunks,
 * write_apng stores the first frame whole and each later one only as the box that differs from the
 * frame before. Each part is built in a string, compressed where it holds pixels, and passed to
 * chunk, which frames it for the file. The frames must all hold w * h pixels.
 */
#include "apng.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The colour number of a pixel a frame leaves as the last one drew it.
constexpr std::uint8_t unchanged = 16;

// Most significant byte first, as PNG wants: 640 becomes 00 00 02 80.
void put32(std::string& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b += static_cast<char>(v >> shift & 0xFF);
}

void put16(std::string& b, std::uint16_t v)
{
    b += static_cast<char>(v >> 8);
    b += static_cast<char>(v & 0xFF);
}

// The length counts the data alone, while the CRC covers the type as well: acTL's 8 bytes of data
// give length 8, a CRC over 12 bytes and 20 bytes in the file.
void chunk(std::ofstream& f, const char* type, const std::string& data)
{
    const std::string c = type + data;
    std::string out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += c;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(c.data()), static_cast<uInt>(c.size()))));
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The rows of a box, each behind PNG's "no filter" byte, compressed; empty
// when zlib fails.
std::string compressed(const std::vector<std::uint8_t>& px, int width, const Box& b)
{
    std::vector<std::uint8_t> raw;
    for (int r = b.y; r < b.y + b.h; ++r) {
        raw.push_back(0);
        const auto row = px.begin() + static_cast<std::ptrdiff_t>(r) * width + b.x;
        raw.insert(raw.end(), row, row + b.w);
    }
    // size goes in as the room available, zlib's worst case, and comes back as the length really
    // used, to which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, raw.data(),
                  static_cast<uLong>(raw.size()), 9) != Z_OK)
        return "";
    out.resize(size);
    return out;
}

// The smallest box holding every pixel that differs between two frames; a
// frame like the last is a one-pixel box.
Box changed_box(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h)
{
    // Starts inside out, so the first differing pixel sets all four edges, and x1 stays -1 only
    // when none differs.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (a[std::size_t(r) * w + c] != b[std::size_t(r) * w + c]) {
                x0 = std::min(x0, c);
                x1 = std::max(x1, c);
                y0 = std::min(y0, r);
                y1 = std::max(y1, r);
            }
    if (x1 < 0)
        return {0, 0, 1, 1};
    // Both edges are inclusive, hence the 1: columns 3 to 5 are 3 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void header(std::ofstream& f, int w, int h, std::size_t frames, const std::uint32_t* palette)
{
    f.write("\x89PNG\r\n\x1a\n", 8);
    std::string d;
    put32(d, static_cast<std::uint32_t>(w));
    put32(d, static_cast<std::uint32_t>(h));
    d += std::string("\x08\x03\x00\x00\x00", 5); // 8-bit colour numbers into a palette
    chunk(f, "IHDR", d);
    d.clear();
    put32(d, static_cast<std::uint32_t>(frames));
    put32(d, 0); // loops forever
    chunk(f, "acTL", d);
    d.clear();
    for (int i = 0; i < 16; ++i)
        d += {static_cast<char>(palette[i] >> 16), static_cast<char>(palette[i] >> 8 & 0xFF),
              static_cast<char>(palette[i] & 0xFF)};
    chunk(f, "PLTE", d);
    // Colours 0 to 15 opaque; the unchanged number transparent.
    chunk(f, "tRNS", std::string(16, '\xFF') + '\0');
}

} // namespace

bool write_apng(const char* path, int w, int h,
                const std::vector<std::vector<std::uint8_t>>& frames,
                const std::uint32_t* palette, int num, int den)
{
    // A failed open or write isn't reported here: the stream stays in its failed state and the
    // final flush returns false.
    std::ofstream f(path, std::ios::binary);
    header(f, w, h, frames.size(), palette);
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Box b{0, 0, w, h};
        std::vector<std::uint8_t> px = frames[i];
        if (i > 0) {
            b = changed_box(frames[i - 1], frames[i], w, h);
            for (std::size_t k = 0; k < px.size(); ++k)
                if (px[k] == frames[i - 1][k])
                    px[k] = unchanged;
        }
        std::string d;
        // fcTL and fdAT share one count without gaps, and IDAT carries no number: frame 0 takes 0,
        // frame 1 takes 1 and 2, frame 2 takes 3 and 4.
        put32(d, sequence++);
        for (int v : {b.w, b.h, b.x, b.y})
            put32(d, static_cast<std::uint32_t>(v));
        put16(d, static_cast<std::uint16_t>(num));
        put16(d, static_cast<std::uint16_t>(den));
        // The length is given because the first byte is zero, which would otherwise end the
        // string.
        d += std::string("\x00\x01", 2); // keep the frame as drawn; draw over the last one
        chunk(f, "fcTL", d);
        const std::string z = compressed(px, w, b);
        if (z.empty())
            return false;
        if (i == 0) {
            chunk(f, "IDAT", z);
            continue;
        }
        d.clear();
        put32(d, sequence++);
        chunk(f, "fdAT", d + z);
    }
    chunk(f, "IEND", "");
    return static_cast<bool>(f.flush());
}
