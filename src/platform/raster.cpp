/*
 * Turns a finished image into a raster whose texture holds only the rectangle where something
 * shows. `draft_raster` scans and converts the pixels without touching the renderer, and
 * `make_raster` then uploads them. The draft passed between them may hold the whole image or its
 * ink alone, and `ink_row` hides that difference.
 */
#include "platform/raster.h"

namespace tolvane {
namespace {

/// The smallest rectangle around all that shows, and a margin for smooth edges when it is turned.
SDL_Rect ink_of(const SDL_Surface& image) {
    const auto shows = [](SDL_Color pixel) { return pixel.a > 0; };
    SDL_Rect ink{};
    for (int y = 0; y < image.h; ++y) {
        const auto row = row_of(image, y);
        const auto first = std::find_if(row.begin(), row.end(), shows);
        if (first != row.end()) {
            // `base()` points one past the last pixel that shows. Pixels 3 to 5 give 3 and 6,
            // hence a stroke from 2 that is 5 wide: a spare column on each side, and a spare row
            // above and below.
            const auto last = std::find_if(row.rbegin(), row.rend(), shows).base();
            const SDL_Rect stroke{static_cast<int>(first - row.begin()) - 1, y - 1,
                                  static_cast<int>(last - first) + 2, 3};
            SDL_UnionRect(&ink, &stroke, &ink);
        }
    }
    if (!SDL_RectEmpty(&ink)) {
        // The margin may reach beyond the image, where there are no pixels to upload.
        SDL_IntersectRect(&ink, &image.clip_rect, &ink);
    }
    return ink;
}

bool is_opaque(const SDL_Surface& image) {
    // The rasteriser's rounding leaves solid pixels a little short of full alpha.
    const auto solid = [](SDL_Color pixel) { return pixel.a >= 250; };
    for (int y = 0; y < image.h; ++y) {
        const auto row = row_of(image, y);
        if (!std::all_of(row.begin(), row.end(), solid)) {
            return false;
        }
    }
    return true;
}

} // namespace

RasterDraft draft_raster(const Image& image) {
    if (!image) {
        return {};
    }
    const bool opaque = is_opaque(*image);
    // These are the two formats that the software renderer has fast paths for.
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    RasterDraft draft{
        {.width = image->w, .height = image->h, .ink = ink_of(*image), .opaque = opaque}};
    draft.pixels.reset(SDL_ConvertSurfaceFormat(image.get(), format, 0));
    return draft;
}

const Uint8* RasterDraft::ink_row(int y) const {
    const SDL_Rect& ink = raster.ink;
    // With ink at x 10, y 20 and a pitch of 400, row 2 starts at byte 22 * 400 + 40 of a whole
    // image, but at 2 * pitch when the ink stands alone.
    const bool ink_alone = pixels->w == ink.w && pixels->h == ink.h;
    return static_cast<const Uint8*>(pixels->pixels) +
           std::ptrdiff_t{ink_alone ? y : ink.y + y} * pixels->pitch +
           std::ptrdiff_t{4} * (ink_alone ? 0 : ink.x);
}

Raster make_raster(SDL_Renderer* renderer, RasterDraft draft) {
    Raster& raster = draft.raster;
    const SDL_Surface* pixels = draft.pixels.get();
    const SDL_Rect& ink = raster.ink;
    if (pixels && !SDL_RectEmpty(&ink)) {
        raster.texture.reset(SDL_CreateTexture(renderer, pixels->format->format,
                                               SDL_TEXTUREACCESS_STATIC, ink.w, ink.h));
        // The pitch is the surface's, so the upload steps over whatever lies beside the ink.
        SDL_UpdateTexture(raster.texture.get(), nullptr, draft.ink_row(0), pixels->pitch);
        SDL_SetTextureScaleMode(raster.texture.get(), SDL_ScaleModeLinear);
    }
    return std::move(raster);
}

} // namespace tolvane
