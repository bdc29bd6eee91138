// The player's profile: the game's keys in the player INI, which the service stores.
#pragma once

#include "game/items.h"

namespace tolvane {

struct Game;

inline constexpr std::string_view unknown_ip = "0.0.0.0";

/// Who the player is, as the login and the address lookup found. None of it outlives a restart.
struct PlayerIdentity {
    std::string username; ///< The display name; empty until login.
    std::string country = "US";
    std::string ip{unknown_ip};
    Color color = white; ///< Of the own name, in the chat and over the avatar.
};

struct ProfileKey {
    std::string_view section;
    std::string_view name;
};

/// Moments are in service time.
namespace profile {
inline constexpr ProfileKey username{"status", "username"}; ///< Set by the staff only.
inline constexpr ProfileKey reward{"status", "reward"};     ///< When the next one may be taken.
inline constexpr ProfileKey quest{"status", "quest"};
inline constexpr ProfileKey ip{"status", "ip"};
inline constexpr ProfileKey country{"status", "country"};
inline constexpr ProfileKey vip{"status", "vip"}; ///< When the status ends; missing without it.
inline constexpr ProfileKey world_count{"status", "worldCount"};
inline constexpr ProfileKey blocks_broken{"status", "blocks_broken"};
inline constexpr ProfileKey blocks_placed{"status", "blocks_placed"};
inline constexpr ProfileKey banned{"status", "banned"}; ///< When the ban ends.
inline constexpr ProfileKey banner_ads_watched{"status", "banner_ads_watched"};
inline constexpr ProfileKey interstitial_ads_watched{"status", "interstitial_ads_watched"};
inline constexpr ProfileKey gems{"items", "gems"};

/// How many of that block the player owns.
inline ProfileKey count_of(const Item& item) {
    return {"items", item.key};
}
inline ProfileKey count_of(ItemNumber number) {
    return count_of(item_of(number));
}
} // namespace profile

/// Allocates nothing.
bool profile_has(Game& game, ProfileKey key);

/// 0 when the key is missing or spells no number. Allocates nothing.
double profile_number(Game& game, ProfileKey key);

/// Empty when the key is missing.
std::string profile_text(Game& game, ProfileKey key);

void profile_write(Game& game, ProfileKey key, const Value& value);

/// Adds `amount`, which may be negative, to the number under `key`.
void profile_add(Game& game, ProfileKey key, double amount);

void profile_erase(Game& game, ProfileKey key);

} // namespace tolvane
