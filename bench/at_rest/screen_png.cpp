// tolvane-screen-png SCREEN PNG: writes the picture of a virtual screen's frame buffer file, an
// XWD image of 32-bit pixels, blue first, as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads four bytes with the highest first, so 00 00 05 80 gives 1408. Nothing checks the offset
// here: the caller must know that offset + 3 lies within the data.
std::uint32_t word_at(const std::vector<unsigned char>& data, std::size_t offset) {
    return std::uint32_t{data[offset]} << 24 | std::uint32_t{data[offset + 1]} << 16 |
           std::uint32_t{data[offset + 2]} << 8 | data[offset + 3];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolvane-screen-png SCREEN PNG\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
    // A file that can't be opened reads as empty and ends here too. 100 bytes cover each header
    // field read below, the last of which ends at byte 79.
    if (data.size() < 100) {
        std::fprintf(stderr, "tolvane-screen-png: %s is no screen\n", argv[1]);
        return 1;
    }
    const std::size_t header_size = word_at(data, 0);
    // A word above the range of int turns negative here, and the test for width <= 0 then refuses
    // it.
    const int width = static_cast<int>(word_at(data, 16));
    const int height = static_cast<int>(word_at(data, 20));
    const std::size_t line = word_at(data, 48);
    const std::size_t bits_per_pixel = word_at(data, 44);
    const std::size_t colors = word_at(data, 76);
    // The pixels come after the header and a table of 12-byte colours: a header of 160 bytes with
    // 256 colours puts them at 160 + 3072 = 3232.
    const std::size_t start = header_size + 12 * colors;
    if (bits_per_pixel != 32 || width <= 0 || height <= 0 ||
        line < std::size_t{4} * static_cast<std::size_t>(width) ||
        start + line * static_cast<std::size_t>(height) > data.size()) {
        std::fprintf(stderr, "tolvane-screen-png: %s holds no picture of 32-bit pixels\n", argv[1]);
        return 1;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!picture) {
        return 1;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are found by their stride, not by width, since either side may pad them.
        const unsigned char* from = data.data() + start + static_cast<std::size_t>(y) * line;
        auto* to =
            static_cast<unsigned char*>(picture->pixels) + std::ptrdiff_t{y} * picture->pitch;
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            // Swaps blue and red, and drops the fourth byte.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    const int written = IMG_SavePNG(picture, argv[2]);
    SDL_FreeSurface(picture);
    if (written != 0) {
        std::fprintf(stderr, "tolvane-screen-png: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
