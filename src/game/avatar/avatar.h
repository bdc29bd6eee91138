// The player's own avatar, `obj_player`.
#pragma once

#include "engine/instances.h"

namespace tolvane {

struct Game;

/// The names of the player variables from which others draw this player's avatar.
namespace shared {
inline constexpr std::string_view username = "username";
inline constexpr std::string_view country = "country";
inline constexpr std::string_view invisible = "invisible";
inline constexpr std::string_view color = "color";
inline constexpr std::string_view holding = "holding";
} // namespace shared

/// Every avatar's shape, measured from its position. It passes through a gap of one block.
inline constexpr Rect avatar_mask{10, 2, 30, 32};

enum class Facing { left, right };
enum class Expression { none, yes, no };

/// How long after a player's arrival in a world the avatar appears.
inline constexpr int spawn_frames = 10;

inline constexpr double full_health = 100;
inline constexpr double ordinary_gravity = 0.6;

/// The variables of `obj_player`. Speeds are in pixels a frame.
struct Avatar {
    double grav = ordinary_gravity;
    double hsp = 0;
    double vsp = 0; ///< Negative is up.
    bool noclip = false;
    double player_health = full_health;
    std::string_view holding; ///< The key of the item held out, from the catalogue; or empty.
    Facing facing = Facing::left;
    Expression expression = Expression::none;
};

/// The avatar, whose `fields<Avatar>()` are its variables. Null outside a world, and in a world's
/// first ten frames. Only the `obj_player` that this client made for the player counts: one that
/// came from elsewhere, a peer's sync say, stands for no one and does nothing.
Instance* avatar_find(const Game& game);

/// Whether `instance` is the avatar of `avatar_find`.
bool is_avatar(const Game& game, const Instance& instance);

/// The avatar, if its shape overlaps `area`; else null.
Instance* avatar_in(const Game& game, const Rect& area);

/// Creates the avatar at the first spawn doors, or at a random place in a world without any.
void avatar_spawn(Game& game);

/// Puts the avatar at `position`, if there is one.
void avatar_move(Game& game, Point position);

/// Shows `expression` for 100 frames. Does nothing without an avatar.
void avatar_express(Game& game, Expression expression);

/// Holds out the selected item for anyone to take, or says why not. Does nothing without an avatar
/// or a placer.
void hold(Game& game);

/// Announces the avatar's death and puts it back at the spawn point, healed.
void respawn(Game& game);

void avatar_define(Game& game);

} // namespace tolvane
