// Short stretches of real play that between them use nearly every message, recorded as seeds.
#pragma once

#include "support/peer/bytes.h"

namespace tolvane {

/// For each scene, what Ada's game received.
std::vector<Bytes> scenes_received();

/// For each scene, what the games of Mod and Bob sent, as the connections 0 and 1.
std::vector<Bytes> scenes_sent();

} // namespace tolvane
