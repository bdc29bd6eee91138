// What the game remembers on this machine, in save.ini.
#pragma once

#include "engine/host.h"

namespace tolvane {

struct SaveKey {
    std::string_view section;
    std::string_view name;
};

namespace saved {
inline constexpr SaveKey user{"login", "user"};
/// Earlier versions kept the password here. It is read and removed, never written.
inline constexpr SaveKey legacy_password{"login", "pass"};
inline constexpr SaveKey ip{"login", "ip"};
inline constexpr SaveKey last_world{"last_visited", "1"};
} // namespace saved

inline std::string save_read(Storage& storage, SaveKey key, std::string_view fallback = {}) {
    return storage.read(key.section, key.name).value_or(std::string(fallback));
}

inline void save_write(Storage& storage, SaveKey key, std::string_view text) {
    storage.write(key.section, key.name, text);
}

} // namespace tolvane
