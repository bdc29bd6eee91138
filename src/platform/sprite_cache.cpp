/*
 * Finds or makes a raster for each sprite frame and size, trading sharpness for time. raster_for
 * returns an exact match or else the nearest size; a sprite with neither is rasterised or loaded
 * while the frame waits. Better sizes follow later, small ones at once within limits and large
 * ones on another thread, whose result next_frame collects. next_frame must run before the first
 * raster_for, since it sets the size limit and the allowance that raster_for works with.
 */
#include "platform/sprite_cache.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tolvane {
namespace {

constexpr std::size_t most_pixels = 64 << 20;
/// The frame waits for a sprite's first raster, so a huge one starts smaller and is refined.
constexpr int longest_first_side = 1600;
constexpr int large_pixels = 256 * 256;
constexpr int frames_to_settle = 8;
constexpr int frames_to_forget = 30;
constexpr int refinements_per_frame = 6;
/// A stand-in may be this many times too large or too small.
constexpr double tolerable_mismatch = 1.4;

/// 1 for equal sizes, and the more the further they are apart.
double mismatch(const auto& a, const auto& b) {
    // 100 by 50 against 200 by 50 gives 2, whichever comes first.
    const double across = static_cast<double>(a.width) / b.width;
    const double down = static_cast<double>(a.height) / b.height;
    return std::max({across, 1 / across, down, 1 / down});
}

/// `wanted` with no side longer than `limit`.
SvgFrame at_most(SvgFrame wanted, int limit) {
    const int side = std::max(wanted.width, wanted.height);
    if (side > limit) {
        const double factor = static_cast<double>(limit) / side;
        // With a limit of 1600, 3000 by 1000 becomes 1600 by 533. A side that would round to 0
        // stays at 1.
        wanted.width = std::max(1, static_cast<int>(std::lround(wanted.width * factor)));
        wanted.height = std::max(1, static_cast<int>(std::lround(wanted.height * factor)));
    }
    return wanted;
}

// Also runs on the other thread, so it must not touch the renderer; the texture is made later, in
// add.
RasterDraft draft_of(const SvgFrame& wanted) {
    return draft_raster(rasterise(wanted));
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* sdl_renderer, const RasterStore& raster_store)
    : renderer(sdl_renderer), store(raster_store), rasters(most_pixels) {}

const Raster& SpriteCache::raster_for(SvgFrame wanted) {
    // Noted before the size is cut down, as it can't be told afterwards.
    const bool oversized = std::max(wanted.width, wanted.height) > longest_side;
    wanted = at_most(wanted, longest_side);
    const Key key = key_of(wanted);
    if (const Raster* exact = rasters.find(key)) {
        return *exact;
    }
    const Raster* stand_in = nearest(key);
    if (!stand_in) {
        const SvgFrame first = at_most(wanted, longest_first_side);
        return add(key_of(first), first_draft(first));
    }
    // What is stretched in any case gains nothing from a raster that differs only by rounding.
    if (oversized && mismatch(*stand_in, key) < 1.01) {
        return *stand_in;
    }
    // A raster without a texture is never poor, so a mere change of size does not have it made
    // again at once.
    const bool poor = stand_in->texture && mismatch(*stand_in, key) > tolerable_mismatch;
    // Asked on every path from here, because the call also counts this frame's demand.
    const bool settled = has_settled(key);
    // The size limit keeps this product within int: 4096 * 4096 is about 16.8 million.
    if (key.width * key.height >= large_pixels) {
        if (settled && !coming.valid()) {
            coming = std::async(std::launch::async, draft_of, wanted);
            coming_key = key;
        }
    } else if (poor || (settled && refinements_left-- > 0)) {
        return add(key, draft_of(wanted));
    }
    return *stand_in;
}

void SpriteCache::next_frame(int picture_width) {
    ++frame;
    // Scenery that is zoomed far in is not worth the memory, nor the wait for its upload.
    longest_side = std::clamp(2 * picture_width, 2048, 4096);
    refinements_left = refinements_per_frame;
    std::erase_if(demands, [&](const auto& entry) {
        return frame - entry.second.last_frame > frames_to_forget;
    });
    if (coming.valid() && coming.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Taking the result leaves `coming` invalid, which lets the next large raster start.
        RasterDraft draft = coming.get();
        if (!rasters.find(coming_key)) {
            add(coming_key, std::move(draft));
        }
    }
}

SpriteCache::Key SpriteCache::key_of(const SvgFrame& wanted) {
    // The address stands for the text, so it must not come to hold another SVG while rasters of
    // the first remain.
    const auto address = reinterpret_cast<std::uintptr_t>(wanted.svg.data());
    return {address, wanted.frame, wanted.flip_x, wanted.flip_y, wanted.width, wanted.height};
}

// Width and height come last in a key's order, so this range holds every size of the same frame
// and flips, and nothing else. New fields of Key must go before them.
const Raster* SpriteCache::nearest(const Key& key) {
    Key smallest = key, beyond = key;
    smallest.width = 0;
    beyond.width = std::numeric_limits<int>::max();
    std::optional<Key> best;
    rasters.each_key(smallest, beyond, [&](const Key& other) {
        if (!best || mismatch(other, key) < mismatch(*best, key)) {
            best = other;
        }
    });
    return best ? rasters.find(*best) : nullptr;
}

bool SpriteCache::has_settled(const Key& key) {
    Demand& demand = demands[key];
    // Several uses in one frame count once. The size settles in its ninth frame; the frames need
    // not be consecutive, unless the gap is long enough for next_frame to forget it.
    if (demand.last_frame != frame) {
        demand = {demand.frames + 1, frame};
    }
    return demand.frames > frames_to_settle;
}

// Only first rasters pass through the store; refinements are neither loaded nor saved.
RasterDraft SpriteCache::first_draft(const SvgFrame& wanted) {
    if (!RasterStore::worth_keeping(wanted)) {
        return draft_of(wanted);
    }
    if (std::optional<RasterDraft> kept = store.load(wanted)) {
        return std::move(*kept);
    }
    RasterDraft draft = draft_of(wanted);
    store.save(wanted, draft);
    return draft;
}

const Raster& SpriteCache::add(const Key& key, RasterDraft draft) {
    // Counts rasters loaded from the store too.
    ++made;
    return rasters.add(key, make_raster(renderer, std::move(draft)));
}

} // namespace tolvane
