/*
 * Gives the SDL canvas a surface in memory to draw on, by way of a software renderer, and then
 * reads, compares, counts or saves the pixels of that surface. Surface, renderer and canvas are
 * built as one unit and live as long as the picture. Reading goes straight to the surface's
 * memory, without asking the renderer.
 */
#include "support/picture/picture.h"

#include "platform/sdl_canvas.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tolvane {

struct Picture::Parts {
    Parts(int width, int height, const std::filesystem::path& raster_directory)
        : screen(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(screen.get())),
          canvas(renderer.get(), raster_directory) {}

    // The order of these three matters: each is built from the one above it, and they are
    // destroyed in reverse, so the surface outlives the renderer that draws on it.
    Image screen;
    Renderer renderer;
    SdlCanvas canvas;
};

Picture::Picture(int width, int height, const std::filesystem::path& raster_directory)
    : parts(new Parts(width, height, raster_directory)) {}

// Defined here because deleting `parts` needs the complete type, which the header only declares.
Picture::~Picture() = default;

Canvas& Picture::canvas() {
    return parts->canvas;
}

SdlCanvas& Picture::sdl_canvas() {
    return parts->canvas;
}

Color Picture::pixel(int x, int y) const {
    const SDL_Surface& screen = *parts->screen;
    if (x < 0 || y < 0 || x >= screen.w || y >= screen.h) {
        throw std::out_of_range("no such pixel");
    }
    // The pitch is in bytes and a pixel takes four. With a pitch of 400, pixel (5, 2) is at 2 *
    // 400 / 4 + 5 = 205.
    const Uint32 value = static_cast<const Uint32*>(screen.pixels)[y * screen.pitch / 4 + x];
    return rgb(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}

bool Picture::same_pixels(const Picture& other) const {
    const SDL_Surface& mine = *parts->screen;
    const SDL_Surface& theirs = *other.parts->screen;
    if (mine.w != theirs.w || mine.h != theirs.h) {
        return false;
    }
    for (int y = 0; y < mine.h; ++y) {
        const auto row = [y](const SDL_Surface& screen) {
            return static_cast<const Uint8*>(screen.pixels) + std::ptrdiff_t{y} * screen.pitch;
        };
        // Compares the width of the picture and not the pitch, so padding at the end of a row has
        // no say.
        if (std::memcmp(row(mine), row(theirs), std::size_t{4} * mine.w) != 0) {
            return false;
        }
    }
    return true;
}

int Picture::count(const Rect& area, Color color, int tolerance) const {
    int matches = 0;
    // Right and bottom are exclusive: an area from 2 to 5 covers columns 2, 3 and 4. One that
    // reaches beyond the picture makes `pixel` throw.
    for (int y = static_cast<int>(area.top); y < area.bottom; ++y) {
        for (int x = static_cast<int>(area.left); x < area.right; ++x) {
            const Color found = pixel(x, y);
            const auto near = [&](auto of) { return std::abs(of(found) - of(color)) <= tolerance; };
            matches += near(red_of) && near(green_of) && near(blue_of);
        }
    }
    return matches;
}

void Picture::save(std::string_view name) const {
    std::filesystem::create_directories("pictures");
    const std::string path = "pictures/" + std::string(name) + ".png";
    if (IMG_SavePNG(parts->screen.get(), path.c_str()) != 0) {
        throw std::runtime_error(path + ": " + IMG_GetError());
    }
}

} // namespace tolvane
