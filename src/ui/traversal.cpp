/*
 * Flattens an element's subtree into a list kept on that element, and rebuilds it when a walk
 * finds it missing or made for another root.
 */
#include "ui/traversal.h"

#include "ui/ui.h"

namespace tolvane {
namespace {

void list_subtree(const ElementStore& elements, ElementId id,
                  std::vector<TraversalCache::Entry>& entries) {
    // An index, as the recursion may reallocate the vector. For a root with children a and b, and
    // c under a, the order is root, a, c, b and the skips are 4, 3, 3, 4.
    const std::size_t position = entries.size();
    entries.push_back({id, 0});
    for (const ElementId child : elements[id].children) {
        list_subtree(elements, child, entries);
    }
    entries[position].skip = static_cast<std::uint32_t>(entries.size());
}

} // namespace

int wle_build_cache(Ui& ui, ElementId root) {
    const auto cache = std::make_shared<TraversalCache>();
    cache->number = ui.wincache_counter++;
    list_subtree(ui.elements, root, cache->entries);
    ui.elements[root].child_cache = cache;
    return cache->number;
}

void wle_invalidate_cache(Ui& ui, ElementId id) {
    ui.elements[id].child_cache.reset();
}

std::shared_ptr<const TraversalCache> traversal_of(Ui& ui, ElementId root) {
    // Refers to the element's own pointer, so it shows the new cache after a rebuild.
    const auto& cache = ui.elements[root].child_cache;
    // `wle_copy` can leave an element with another's cache.
    if (!cache || cache->entries.front().id != root) {
        wle_build_cache(ui, root);
    }
    return cache;
}

} // namespace tolvane
