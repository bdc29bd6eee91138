// A tree flattened into a list, so that the walks of every frame are plain loops: forward for
// document order, backward to meet children before their parent, and a jump to skip a subtree.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

struct TraversalCache {
    struct Entry {
        ElementId id;
        std::uint32_t skip; ///< The first position after this element's subtree.
    };

    int number = 0;             ///< Never used twice.
    std::vector<Entry> entries; ///< The root first, and each element before its subtree.
};

/// Gives `root` a new cache and returns its number.
int wle_build_cache(Ui& ui, ElementId root);

/// Releases the element's cache. The next walk that starts on it builds another.
void wle_invalidate_cache(Ui& ui, ElementId id);

/// The cache of `root`, built if need be. A walk holds on to it, as an event filter may drop it.
std::shared_ptr<const TraversalCache> traversal_of(Ui& ui, ElementId root);

} // namespace tolvane
