// Counting heap allocations, for the code that promises to make none.
#pragma once

#include <cstddef>

namespace tolvane {

/// How many allocations this thread has made. Only the difference of two readings means anything.
std::size_t allocation_count();

} // namespace tolvane
