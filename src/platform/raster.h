// Images in the renderer's keeping, and a cache of them that is bounded by their pixels.
#pragma once

#include "platform/sdl.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tolvane {

struct Raster {
    Texture texture; ///< Null when nothing shows.
    int width = 0;
    int height = 0;
    SDL_Rect ink{}; ///< What the texture holds. The transparent margins around it cost nothing.
    bool opaque = false;
};

/// A raster that lacks only its texture, and the pixels for that in the renderer's format.
struct RasterDraft {
    Raster raster;
    /// What `pixels` lie in, when it is not memory of their own.
    std::shared_ptr<const void> backing;
    /// Of the whole raster, or of its ink alone.
    Owned<SDL_Surface, SDL_FreeSurface> pixels;

    /// The first byte of the ink's row `y`, counted from its top.
    const Uint8* ink_row(int y) const;
};

/// The slow part of making a raster, which any thread may do. A null `image` shows nothing.
RasterDraft draft_raster(const Image& image);

Raster make_raster(SDL_Renderer* renderer, RasterDraft draft);

/// `Entry` is a `Raster` or derives from it. A reference to one holds until the next `trim`, so
/// that all that a picture is painted with lasts until it is finished.
template <class Key, class Entry = Raster>
class RasterCache {
public:
    explicit RasterCache(std::size_t most_pixels) : budget(most_pixels) {}

    const Entry* find(const Key& key) {
        const auto found = slots.find(key);
        if (found == slots.end()) {
            return nullptr;
        }
        found->second.last_use = ++uses;
        return &found->second.entry;
    }

    /// `key` must not be in the cache.
    const Entry& add(const Key& key, Entry entry) {
        pixels += cost_of(entry);
        return slots.emplace(key, Slot{std::move(entry), ++uses}).first->second.entry;
    }

    /// Calls `visit` with every key from `first` up to, but not including, `last`.
    void each_key(const Key& first, const Key& last, auto visit) const {
        for (auto slot = slots.lower_bound(first); slot != slots.end() && slot->first < last;
             ++slot) {
            visit(slot->first);
        }
    }

    /// When the cache holds more than it may, drops the half that was used least lately, and
    /// tells whether it did.
    bool trim() {
        if (pixels <= budget) {
            return false;
        }
        drop_older_half();
        return true;
    }

    void clear() {
        slots.clear();
        pixels = 0;
    }

private:
    struct Slot {
        Entry entry;
        std::uint64_t last_use;
    };

    /// Even an empty raster counts for something, so their number is bounded too.
    static std::size_t cost_of(const Raster& raster) {
        return static_cast<std::size_t>(raster.ink.w) * raster.ink.h + 256;
    }

    void drop_older_half() {
        std::vector<typename std::map<Key, Slot>::iterator> by_age;
        for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
            by_age.push_back(slot);
        }
        std::sort(by_age.begin(), by_age.end(),
                  [](auto a, auto b) { return a->second.last_use > b->second.last_use; });
        for (; pixels > budget / 2; by_age.pop_back()) {
            pixels -= cost_of(by_age.back()->second.entry);
            slots.erase(by_age.back());
        }
    }

    std::map<Key, Slot> slots;
    std::size_t budget;
    std::size_t pixels = 0;
    std::uint64_t uses = 0;
};

} // namespace tolvane
