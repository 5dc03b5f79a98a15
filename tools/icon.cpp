// gravdemo-icon PNG_DIR SOURCE: gravdemo's icon, made from the paths of
// the run from seed 1 over its first 1200 frames, as the bodies swing
// around the centre. The 320 x 320 square around the middle of the screen
// is shrunk to each size of the hicolor theme up to 64 x 64: of the blocks
// it is cut into, the densest 30 % take the colour most of their lit
// pixels have, the rest stay black. The larger sizes are the 64 x 64 icon
// with every pixel made a square: blocks of one or two pixels hold too few
// to choose from. Writes PNG_DIR/SIZE.png for every size and the 64 x 64
// icon the window sets as SOURCE, platform/sdl/icon_pixels.cpp.
// scripts/pictures runs it.
#include "trail.h"

#include "../platform/palette.h"
#include "../platform/sdl/icon.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int side = 320;
constexpr int window_size = platform::icon_size;

Trail trail;

struct Block {
    int lit = 0;
    std::uint8_t colour = 0;
};

Block block(int c0, int c1, int r0, int r1)
{
    int count[16] = {};
    Block b;
    for (int y = r0; y < r1; ++y)
        for (int x = c0; x < c1; ++x)
            if (const int v = trail[y][x]) {
                ++count[v];
                ++b.lit;
            }
    for (int k = 1; k < 16; ++k)
        if (count[k] > count[b.colour])
            b.colour = static_cast<std::uint8_t>(k);
    return b;
}

// The icon as colour numbers, row by row.
std::vector<std::uint8_t> shrink(int size)
{
    const int x0 = 320 - side / 2, y0 = 240 - side / 2;
    std::vector<Block> blocks;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            blocks.push_back(block(x0 + c * side / size, x0 + (c + 1) * side / size,
                                   y0 + r * side / size, y0 + (r + 1) * side / size));
    std::vector<int> lit;
    for (const Block& b : blocks)
        lit.push_back(b.lit);
    std::sort(lit.begin(), lit.end());
    const int least = std::max(1, lit[lit.size() * 7 / 10]);
    std::vector<std::uint8_t> icon;
    for (const Block& b : blocks)
        icon.push_back(b.lit >= least ? b.colour : 0);
    return icon;
}

std::vector<std::uint8_t> icon_of_size(int size)
{
    if (size <= window_size)
        return shrink(size);
    const std::vector<std::uint8_t> small = shrink(window_size);
    const int k = size / window_size;
    std::vector<std::uint8_t> icon;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            icon.push_back(small[r / k * window_size + c / k]);
    return icon;
}

void write_png(const std::string& path, int size, const std::vector<std::uint8_t>& icon)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(size);
    img.height = static_cast<png_uint_32>(size);
    img.format = PNG_FORMAT_RGB_COLORMAP;
    img.colormap_entries = 16;
    std::uint8_t map[16 * 3];
    for (int i = 0; i < 16; ++i) {
        map[3 * i] = static_cast<std::uint8_t>(platform::palette_rgb[i] >> 16);
        map[3 * i + 1] = static_cast<std::uint8_t>(platform::palette_rgb[i] >> 8);
        map[3 * i + 2] = static_cast<std::uint8_t>(platform::palette_rgb[i]);
    }
    if (!png_image_write_to_file(&img, path.c_str(), 0, icon.data(), 0, map)) {
        std::fprintf(stderr, "gravdemo-icon: cannot write %s: %s\n", path.c_str(), img.message);
        std::exit(1);
    }
}

void write_source(const char* path, const std::vector<std::uint8_t>& icon)
{
    std::ofstream f(path);
    f << "// Made by tools/icon.cpp (scripts/pictures): see icon.h.\n"
         "#include \"icon.h\"\n\n"
         "namespace platform {\n\n"
         "const char* const icon_rows[icon_size] = {\n";
    for (int r = 0; r < window_size; ++r) {
        f << "    \"";
        for (int c = 0; c < window_size; ++c)
            f << "0123456789ABCDEF"[icon[r * window_size + c]];
        f << "\",\n";
    }
    f << "};\n\n} // namespace platform\n";
    if (!f.flush()) {
        std::fprintf(stderr, "gravdemo-icon: cannot write %s\n", path);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gravdemo-icon PNG_DIR SOURCE\n");
        return 2;
    }
    trail_of_run(1200, 1, trail);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        write_png(std::string(argv[1]) + "/" + std::to_string(size) + ".png", size, icon_of_size(size));
    write_source(argv[2], shrink(window_size));
    return 0;
}
