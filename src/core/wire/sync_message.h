// The part of an instance sync message that both directions share: what to create, where, and how
// many variable records follow. Ahead of it stand the owner (on the way to a client) and the sync
// id (unless the instance is synced once).
#pragma once

#include "core/wire/motion.h"

namespace tolvane::wire {

/// A client gives its instances the sync ids of a window this wide, which the service assigns.
inline constexpr int sync_window_size = 1000;

struct SyncHead {
    std::int32_t object = 0;
    FullMovement movement;
    std::uint8_t variable_count = 0;
};

/// Writes a byte of flags, then each field in the smallest form that holds it.
void write_sync_head(Writer& out, const SyncHead& head);

SyncHead read_sync_head(Reader& in);

} // namespace tolvane::wire
