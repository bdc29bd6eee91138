// Off-screen pictures. Each has as many pixels as it covers in the window, so it stays sharp.
#pragma once

#include "platform/painter.h"

namespace tolvane {

struct Surface {
    /// Blending into transparency leaves its colours multiplied by their alpha.
    Texture texture;
    SDL_Rect pixels{};
    double scale = 1;  ///< Pixels to a unit.
    int paintings = 0; ///< How often it has been the target.
};

class SurfaceStore {
public:
    explicit SurfaceStore(SDL_Renderer* sdl_renderer) : renderer(sdl_renderer) {}

    /// Leaves the renderer's target undefined.
    SurfaceId create(int width, int height, double scale);
    void free(SurfaceId id) { surfaces.erase(id); }
    void lose_all() { surfaces.clear(); }

    /// Null for a surface that is freed or lost.
    const Surface* find(SurfaceId id) const;
    /// Notes that `id` is painted on from now on, so that its copies may differ from the last.
    void begin_painting(SurfaceId id);

private:
    SDL_Renderer* renderer;
    std::map<SurfaceId, Surface> surfaces;
    int next_number = 0;
};

} // namespace tolvane
