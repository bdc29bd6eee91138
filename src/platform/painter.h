// Drawing in whole pixels of the renderer's target, in the ways that are fast on every renderer.
#pragma once

#include "engine/canvas.h"
#include "platform/raster.h"

namespace tolvane {

/// What lies further out than this is absurd, and is not drawn.
inline constexpr double farthest_pixel = 1e7;

/// Alpha is held to its range, and one that is no number is transparent.
SDL_Color paint_of(Color color, double alpha);

class Painter {
public:
    explicit Painter(SDL_Renderer* sdl_renderer);

    /// Nothing is drawn outside `area` from now on.
    void set_clip(const SDL_Rect& area);
    bool shows(const SDL_Rect& area) const { return SDL_HasIntersection(&area, &clip); }

    void fill(const SDL_Rect& area, SDL_Color paint);
    void fill_gradient(const SDL_Rect& area, const Corners& colors, double alpha);
    void fill_rounded(const SDL_Rect& area, int radius, SDL_Color paint);
    /// The points are the corners of a convex shape, in their order around it.
    void fill_convex(std::span<const Point> points, SDL_Color paint);

    /// Lays `raster` over `whole`, and draws what falls inside `part`.
    void copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part, SDL_Color tint);
    /// The same, turned counterclockwise about `pivot`.
    void copy_turned(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                     SDL_Color tint, double degrees, Point pivot);

    void forget_textures() { discs.clear(); }

private:
    const Raster& disc(int radius);

    SDL_Renderer* renderer;
    SDL_Rect clip{};
    RasterCache<int> discs{4 << 20};
};

} // namespace tolvane
