// Walks from one object to the next through pointers, which the processor cannot foresee: asking
// for an object a few steps before it is read lets its memory arrive while the walk does the rest.
#pragma once

#include <algorithm>
#include <cstddef>

namespace tolvane {

/// So many objects ahead of the one in hand a walk asks for memory: enough for it to arrive, few
/// enough that it is still there when it is read.
inline constexpr std::size_t prefetch_distance = 4;

/// Asks for the first `bytes` from `start` to be brought near, without waiting for them. At most
/// the first `most` bytes, which are what a walk reads of a large object.
inline void prefetch(const void* start, std::size_t bytes, std::size_t most = 384) {
    constexpr std::size_t line = 64;
    const auto* first = static_cast<const char*>(start);
    for (std::size_t at = 0; at < std::min(bytes, most); at += line) {
        __builtin_prefetch(first + at);
    }
}

template <class Object>
void prefetch(const Object* object) {
    prefetch(object, sizeof(Object));
}

} // namespace tolvane
