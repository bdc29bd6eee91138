// Owners for SDL's objects, and the pixels of an image in memory.
#pragma once

#include "platform/owned.h"

#include <SDL.h>

#include <span>

namespace tolvane {

using Renderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;

/// Pixels in memory: in the order of `SDL_Color`, and not multiplied by their alpha.
using Image = Owned<SDL_Surface, SDL_FreeSurface>;

/// A transparent image; null when there is no room for it.
inline Image make_image(int width, int height) {
    return Image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

inline std::span<SDL_Color> row_of(const SDL_Surface& image, int y) {
    auto* start = static_cast<Uint8*>(image.pixels) + std::ptrdiff_t{y} * image.pitch;
    return {reinterpret_cast<SDL_Color*>(start), static_cast<std::size_t>(image.w)};
}

} // namespace tolvane
