#include "platform/surface_store.h"

#include <cmath>

namespace tolvane {
namespace {

constexpr double most_pixels = 32 << 20;

SDL_BlendMode premultiplied_blending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void unmultiply(SDL_Color& pixel) {
    if (pixel.a != 0 && pixel.a != 255) {
        for (Uint8* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<Uint8>(std::min(255, *channel * 255 / pixel.a));
        }
    }
}

} // namespace

SurfaceId SurfaceStore::create(int width, int height, double scale) {
    if (width <= 0 || height <= 0 || 1.0 * width * height > most_pixels) {
        return SurfaceId::none;
    }
    // A long list in a large window is better a little soft than not there.
    SDL_RendererInfo limits{};
    SDL_GetRendererInfo(renderer, &limits);
    const double longest_side = limits.max_texture_height > 0 ? limits.max_texture_height : 32767;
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
    SDL_SetRenderTarget(renderer, texture.get());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SurfaceId id{next_number++};
    surfaces.emplace(id, Surface{std::move(texture), pixels, scale});
    return id;
}

const Surface* SurfaceStore::find(SurfaceId id) const {
    const auto found = surfaces.find(id);
    return found == surfaces.end() ? nullptr : &found->second;
}

void SurfaceStore::draw(const Surface& surface, const SDL_Rect& source, const SDL_Rect& target,
                        double alpha) {
    const Uint8 opacity = paint_of(white, alpha).a;
    SDL_Texture* texture = surface.texture.get();
    if (SDL_SetTextureBlendMode(texture, premultiplied_blending()) == 0) {
        SDL_SetTextureColorMod(texture, opacity, opacity, opacity);
        SDL_SetTextureAlphaMod(texture, opacity);
        SDL_RenderCopy(renderer, texture, &source, &target);
        return;
    }
    // The software renderer cannot blend that way, but reading its pixels back is cheap.
    const Image image = read_unmultiplied(surface, source);
    if (const Texture plain{SDL_CreateTextureFromSurface(renderer, image.get())}) {
        SDL_SetTextureAlphaMod(plain.get(), opacity);
        SDL_RenderCopy(renderer, plain.get(), nullptr, &target);
    }
}

Image SurfaceStore::read_unmultiplied(const Surface& surface, const SDL_Rect& source) {
    // Alpha comes last in this order too, and no conversion is needed on the way in or out.
    Image image(SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, SDL_PIXELFORMAT_BGRA32));
    if (!image) {
        return nullptr;
    }
    SDL_Texture* previous_target = SDL_GetRenderTarget(renderer);
    SDL_Rect previous_clip{};
    SDL_RenderGetClipRect(renderer, &previous_clip);
    SDL_SetRenderTarget(renderer, surface.texture.get());
    SDL_RenderReadPixels(renderer, &source, SDL_PIXELFORMAT_BGRA32, image->pixels, image->pitch);
    SDL_SetRenderTarget(renderer, previous_target);
    SDL_RenderSetClipRect(renderer, &previous_clip);
    for (int y = 0; y < image->h; ++y) {
        const auto row = row_of(*image, y);
        std::for_each(row.begin(), row.end(), unmultiply);
    }
    return image;
}

} // namespace tolvane
