// Everything one player does to another travels as one of these messages, relayed by the service.
#pragma once

#include "engine/value.h"

#include <initializer_list>
#include <span>

namespace tolvane {

struct Game;

/// The values each carries are listed beside it. Names are display names.
enum class PeerMessage {
    chat_line = 1,        ///< Name, name colour, text, text colour.
    lock_owner = 2,       ///< The owner's name; empty when the lock was removed.
    add_block = 3,        ///< x as text, y as text, object number.
    remove_block = 4,     ///< x as text, y as text.
    pull = 5,             ///< The puller's name, target name, x, y.
    kick = 6,             ///< The kicker's name, target name.
    summon = 7,           ///< The summoner's name, target name, world.
    maintenance = 8,      ///< Nothing.
    give_vip = 9,         ///< Seconds.
    punch = 10,           ///< Damage, the attacker's name.
    item_taken = 11,      ///< Item key, the taker's name.
    reply = 12,           ///< Text.
    private_message = 13, ///< The sender's name, the recipient's name, the sender's world, text.
    player_info = 14,     ///< Target name.
    /// Item key, the holder's name. The holder's answer to `item_taken`, which hands the item to
    /// the one taker who gets it. Older clients ignore it.
    item_given = 15,
    row = 103, ///< y, the row's code. Understood, but never sent.
};

// The targets that are no player id. Each includes the sender.
inline constexpr std::int64_t to_everyone = -1;
inline constexpr std::int64_t to_world = -2;
inline constexpr std::int64_t to_builders = 0; ///< The world again, for edits and lock changes.

inline constexpr int max_punch_damage = 50;

/// Sends `message` to one player id, or to one of the groups above.
void peer_send(Game& game, PeerMessage message, std::int64_t target,
               std::initializer_list<Value> values = {});

/// Obeys a message, unless its id is unknown, its values are malformed or its sender lacks the
/// right.
void p2p_receive(Game& game, int message, std::int64_t sender, std::span<const Value> values);

/// Defines `scr_p2p_receive`.
void peer_messages_define(Game& game);

} // namespace tolvane
