/*
 * Creates off-screen textures at the window's scale, or a smaller one where limits demand it, and
 * looks them up by number. The canvas creates them again after losing them all, and begin_painting
 * counts how often each has been painted on.
 */
#include "platform/surface_store.h"

#include <cmath>

namespace tolvane {
namespace {

// A double, so that the divisions below keep their fractions.
constexpr double most_pixels = 32 << 20;

} // namespace

SurfaceId SurfaceStore::create(int width, int height, double scale) {
    // The 1.0 keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || 1.0 * width * height > most_pixels) {
        return SurfaceId::none;
    }
    // A long list in a large window is better a little soft than not there.
    SDL_RendererInfo limits{};
    SDL_GetRendererInfo(renderer, &limits);
    const double longest_side = limits.max_texture_height > 0 ? limits.max_texture_height : 32767;
    // 4000 by 4000 at a scale of 2 is cut to about 1.448 by the pixel limit, giving 5793 by 5793.
    scale = std::min({scale, (longest_side - 1) / std::max(width, height),
                      std::sqrt(most_pixels / width / height)});

    const SDL_Rect pixels{0, 0, static_cast<int>(std::ceil(width * scale)),
                          static_cast<int>(std::ceil(height * scale))};
    Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      pixels.w, pixels.h));
    if (!texture) {
        return SurfaceId::none;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // A new target texture has undefined contents, so it is made transparent first.
    SDL_SetRenderTarget(renderer, texture.get());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Numbers are not used again, so an old id can't find a newer surface.
    const SurfaceId id{next_number++};
    surfaces.emplace(id, Surface{std::move(texture), pixels, scale});
    return id;
}

const Surface* SurfaceStore::find(SurfaceId id) const {
    const auto found = surfaces.find(id);
    // The pointer survives the creation of other surfaces, since a map does not move its entries.
    return found == surfaces.end() ? nullptr : &found->second;
}

void SurfaceStore::begin_painting(SurfaceId id) {
    if (const auto found = surfaces.find(id); found != surfaces.end()) {
        ++found->second.paintings;
    }
}

} // namespace tolvane
