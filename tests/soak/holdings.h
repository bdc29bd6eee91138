// What the test's process holds, for finding what a restart fails to give back.
#pragma once

#include <cstdint>

namespace tolvane {

/// Bytes allocated and not freed, by any thread. Unlike LeakSanitizer, this also sees what piles
/// up in something that is freed when the program ends.
std::int64_t heap_bytes_held();

/// How far that count can drift without a leak: the C library counts what its threads have cached.
#ifdef TOLVANE_SANITIZE
inline constexpr std::int64_t heap_count_drift = 1500;
#else
inline constexpr std::int64_t heap_count_drift = 100'000;
#endif

/// SDL textures made and not destroyed.
int textures_held();

int sockets_held();

} // namespace tolvane
