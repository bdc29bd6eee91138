// Sprites rasterised at the size they are shown at. While that size keeps changing, as during a
// zoom, a raster of about the right size stands in.
#pragma once

#include "platform/raster.h"
#include "platform/raster_store.h"

#include <future>

namespace tolvane {

class SpriteCache {
public:
    /// The store must outlive the cache.
    SpriteCache(SDL_Renderer* sdl_renderer, const RasterStore& raster_store);

    /// The frame at the wanted size or near it. The reference holds until the next `trim`.
    const Raster& raster_for(SvgFrame wanted);

    /// To be called once for each picture, before it is drawn.
    void next_frame(int picture_width);

    /// Drops rasters if there are too many; tells whether it did.
    bool trim() { return rasters.trim(); }
    void clear() { rasters.clear(); }

    /// How many rasters have been made so far.
    int rasters_made() const { return made; }

private:
    struct Key {
        std::uintptr_t svg;
        int frame;
        bool flip_x, flip_y;
        int width, height;

        auto operator<=>(const Key&) const = default;
    };

    /// How much a size that has no raster of its own has been in use.
    struct Demand {
        int frames = 0;
        std::int64_t last_frame = -1;
    };

    static Key key_of(const SvgFrame& wanted);
    const Raster* nearest(const Key& key);
    bool has_settled(const Key& key);
    const Raster& add(const Key& key, RasterDraft draft);
    /// A frame waits for the first raster of a sprite, which may have been kept from before.
    RasterDraft first_draft(const SvgFrame& wanted);

    SDL_Renderer* renderer;
    const RasterStore& store;
    RasterCache<Key> rasters;
    std::map<Key, Demand> demands;
    std::int64_t frame = 0;
    int longest_side = 0; ///< Of a raster.
    int made = 0;
    int refinements_left = 0; ///< In this frame.
    /// A large raster takes longer than a frame, so it is made on another thread.
    std::future<RasterDraft> coming;
    Key coming_key{};
};

} // namespace tolvane
