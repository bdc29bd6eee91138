/*
 * Sends and obeys the messages that players exchange. The script defined at the end hands an
 * incoming message to `p2p_receive`, which finds its row in `rules`, checks the values against the
 * row's kinds and then the sender's standing, and only then calls the row's handler. Handlers
 * therefore index their values without checking the count or kind, and a change to a row's kinds
 * must go together with its handler. What a handler still checks itself is whether the values make
 * sense in the current state of the game, such as the target name, the place or the held item.
 */
#include "game/peer_messages.h"

#include "game/avatar/avatar.h"
#include "game/avatar/other_players.h"
#include "game/captions.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/profile.h"
#include "game/server.h"
#include "game/world/edits.h"
#include "game/world/hud.h"
#include "game/world/rows.h"
#include "game/world/world.h"
#include "game/world/world_section.h"
#include "utf8/utf8.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

/// A message whose values are known to be of the right kinds.
struct Delivery {
    std::int64_t sender;
    // A view of the caller's values, valid only during the call, so a handler must copy what it
    // wants to keep.
    std::span<const Value> values;

    std::string text(std::size_t index) const { return std::string(values[index].text()); }
    double number(std::size_t index) const { return values[index].real(); }
};

bool is_addressed(const Game& game, std::string_view target_name) {
    // Case does not matter on either side: "BOB" reaches a player named "Bob", and "All" reaches
    // everyone who gets the message.
    const std::string target = lower_case(target_name);
    return target == "all" || target == lower_case(game.identity.username);
}

void reply(Game& game, const Delivery& to, const std::string& text) {
    peer_send(game, PeerMessage::reply, to.sender, {text});
}

/// The place that the first two values spell.
std::optional<Point> place_of(const Delivery& message) {
    const auto x = parse_number(message.text(0));
    const auto y = parse_number(message.text(1));
    // Both coordinates must parse; one bad text makes the whole place missing.
    return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
}

std::string place_text(Point place) {
    return "X:" + number_to_text(place.x) + ", Y: " + number_to_text(place.y);
}

void on_chat_line(Game& game, const Delivery& message) {
    chat_write(game, message.text(0), to_color(message.number(1)), message.text(2),
               to_color(message.number(3)));
}

void on_lock_owner(Game& game, const Delivery& message) {
    const Visit* visit = visit_ongoing(game);
    if (!visit) {
        return;
    }
    // The placer stores the owner before it sends this, and the lock's breaker deletes it, so a
    // name that the store does not bear out is no news.
    const std::string owner = message.text(0);
    if (owner != stored_owner(game, *visit->world)) {
        return;
    }
    // The rule table lets anyone send this message, so the sender is judged here, against the
    // world this player is in.
    if (is_nameless(game, message.sender) || has_edit_right(game, *visit->world, message.sender)) {
        world_locked(game, owner);
    }
}

void on_add_block(Game& game, const Delivery& message) {
    const auto place = place_of(message);
    const auto cell = place ? cell_near(*place) : std::nullopt;
    // An object number that does not convert becomes 0, and a number without an item gives null,
    // which the next condition tests before using the item.
    const Item* item = item_by_object(ObjectId{to_int(message.number(2), 0).value_or(0)});
    // `edit_receive` comes last because it needs both the cell and the item. The debug line
    // appears only for an edit it accepted.
    if (cell && item && edit_receive(game, message.sender, {*cell, item->code()})) {
        debug_line(game.engine, "P2P: Create block at " + place_text(*place));
    }
}

void on_remove_block(Game& game, const Delivery& message) {
    const auto place = place_of(message);
    const auto cell = place ? cell_near(*place) : std::nullopt;
    // Stricter than adding a block: the place must be exactly the cell's corner, and one that is
    // merely near it is dropped. The removal itself is an edit that puts `empty_code` into the
    // cell.
    if (cell && cell->corner() == *place &&
        edit_receive(game, message.sender, {*cell, empty_code})) {
        debug_line(game.engine, "P2P: Destroy block at " + place_text(*place));
    }
}

void on_row(Game& game, const Delivery& message) {
    // Only the row matters, so x is fixed at 0. A y for which no cell is found drops the message.
    if (const auto first = cell_near({0, message.number(0)})) {
        row_load(game, first->row, row_from_text(message.text(1)));
    }
}

void on_pull(Game& game, const Delivery& message) {
    const Point place{message.number(2), message.number(3)};
    // The world's bounds are tested with the avatar's centre, not with the position it is moved
    // to, so the position itself may lie somewhat outside them.
    if (is_addressed(game, message.text(1)) && world_area.contains(place + avatar_mask.centre())) {
        avatar_move(game, place);
        chat_notice(game, "You've been pulled by " + message.text(0), green);
        reply(game, message, "You pulled " + game.identity.username);
    }
}

void on_kick(Game& game, const Delivery& message) {
    if (is_addressed(game, message.text(1))) {
        world_leave(game);
        chat_notice(game, "You've been kicked out of the world by " + message.text(0), green);
        // Goes to the sender's player id and not to the world, so it does not depend on the world
        // just left.
        reply(game, message, "You kicked " + game.identity.username);
    }
}

void on_summon(Game& game, const Delivery& message) {
    if (is_addressed(game, message.text(1))) {
        world_enter(game, message.text(2));
        chat_notice(game,
                    "You've been summoned by " + message.text(0) + " to world " + message.text(2),
                    green);
        reply(game, message, "You summoned " + game.identity.username);
    }
}

void on_maintenance(Game& game, const Delivery&) {
    chat_notice(game, "Maintenance break is starting after 20 seconds, be ready!", green);
    maintenance_countdown_start(game);
}

void on_give_vip(Game& game, const Delivery& message) {
    const double seconds = message.number(0);
    notification_show(game, "VIP received",
                      "You've received " + whole_number_text(seconds) +
                          "#seconds of VIP status from a mod!");
    // The profile stores when the status ends. With an end at 5000, a gift of 600 seconds moves it
    // to 5600; without one, at service time 1000, the end becomes 1600.
    if (profile_has(game, profile::vip)) {
        profile_add(game, profile::vip, seconds);
    } else {
        profile_write(game, profile::vip, shs_time(game.client) + seconds);
    }
}

void on_punch(Game& game, const Delivery& message) {
    const double damage = message.number(0);
    // Accepts 1 to 50, both included. This also keeps out negative damage, which would add health
    // below.
    if (damage < 1 || damage > max_punch_damage) {
        return;
    }
    // There may be no avatar to hurt; the notice is shown all the same.
    if (Instance* avatar = avatar_find(game)) {
        avatar->fields<Avatar>().player_health -= damage;
    }
    chat_notice(game, message.text(1) + " punches you with " + number_to_text(damage) + " damage",
                red);
}

// Of several who take at once, the first to be heard gets the item; the others hear nothing.
void on_item_taken(Game& game, const Delivery& message) {
    Instance* avatar = avatar_find(game);
    const Item* item = item_by_key(message.text(0));
    // The item must be the one in hand right now and the profile must still count at least some of
    // it, so the count cannot be taken below zero from an empty stock.
    if (avatar && item && avatar->fields<Avatar>().holding == item->key &&
        profile_number(game, profile::count_of(*item)) > 0) {
        chat_notice(game, message.text(1) + " has picked up your item", green);
        profile_add(game, profile::count_of(*item), -1);
        // Emptying the hand is what settles a race: a second taker's message finds nothing held
        // and fails the test above. The answer then goes to the first taker alone.
        avatar->fields<Avatar>().holding = {};
        peer_send(game, PeerMessage::item_given, message.sender,
                  {item->key, game.identity.username});
    }
}

// The holder's name in the message is not taken: a holder could give any name there.
void on_item_given(Game& game, const Delivery& message) {
    item_given(game, message.sender, message.text(0));
}

void on_reply(Game& game, const Delivery& message) {
    chat_notice(game, message.text(0), red);
}

void on_private_message(Game& game, const Delivery& message) {
    private_message_receive(game, message.sender, message.text(0), message.text(1), message.text(2),
                            message.text(3));
}

void on_player_info(Game& game, const Delivery& message) {
    if (const PlayerIdentity& identity = game.identity; is_addressed(game, message.text(0))) {
        reply(game, message,
              identity.username + "'s info, IP: " + identity.ip + ", World: " + game.visits.world);
    }
}

enum class Sender {
    anyone,
    editor, ///< Has the edit right in a world that this player is still in.
    moderator,
    neighbour, ///< In the same room of the same world as this player, who is in a world.
};

// The lookup takes the first row with a matching id, so each message needs a single row.
struct Rule {
    PeerMessage message;
    std::string_view kinds; ///< For each value "t", a text, or "n", a finite number.
    Sender sender;
    void (*obey)(Game&, const Delivery&);
};

// Edits and lock changes check the edit right themselves, because there is more to it for them.
constexpr Rule rules[] = {
    {PeerMessage::chat_line, "tntn", Sender::anyone, on_chat_line},
    {PeerMessage::lock_owner, "t", Sender::anyone, on_lock_owner},
    {PeerMessage::add_block, "ttn", Sender::anyone, on_add_block},
    {PeerMessage::remove_block, "tt", Sender::anyone, on_remove_block},
    {PeerMessage::pull, "ttnn", Sender::editor, on_pull},
    {PeerMessage::kick, "tt", Sender::editor, on_kick},
    {PeerMessage::summon, "ttt", Sender::moderator, on_summon},
    {PeerMessage::maintenance, "", Sender::moderator, on_maintenance},
    {PeerMessage::give_vip, "n", Sender::moderator, on_give_vip},
    {PeerMessage::punch, "nt", Sender::neighbour, on_punch},
    {PeerMessage::item_taken, "tt", Sender::neighbour, on_item_taken},
    {PeerMessage::item_given, "tt", Sender::anyone, on_item_given},
    {PeerMessage::reply, "t", Sender::anyone, on_reply},
    {PeerMessage::private_message, "tttt", Sender::anyone, on_private_message},
    {PeerMessage::player_info, "t", Sender::moderator, on_player_info},
    {PeerMessage::row, "nt", Sender::editor, on_row},
};

bool is_well_formed(std::string_view kinds, std::span<const Value> values) {
    // Surplus values are allowed and ignored: "nt" accepts 5, "Bob", 7 but refuses a lone 5. The
    // size must be tested first, because this form of `std::equal` would read past the end of a
    // shorter list.
    return values.size() >= kinds.size() &&
           std::equal(kinds.begin(), kinds.end(), values.begin(),
                      [](char kind, const Value& value) {
                          return kind == 't' ? value.is_text()
                                             : value.is_number() && std::isfinite(value.real());
                      });
}

/// The service reports another session's players as in room -1.
bool is_neighbour(Game& game, std::int64_t player) {
    if (!visit_shown(game)) {
        return false;
    }
    // Group messages come back to their sender, so the own id is accepted directly. Others must
    // report the same room number as the room shown here.
    return player == shs_self_playerid(game.client) ||
           shs_other_get_real(game.client, player, "room") == number_of(game.engine.room);
}

bool qualifies(Game& game, std::int64_t player, Sender required) {
    if (required == Sender::neighbour) {
        return is_neighbour(game, player);
    }
    if (required == Sender::editor) {
        // The right is judged for the world this player is in; outside a world nobody qualifies.
        const Visit* visit = visit_ongoing(game);
        return visit && has_edit_right(game, *visit->world, player);
    }
    // For `anyone` the service is not asked about admin rights.
    return required == Sender::anyone || is_moderator(game, player);
}

} // namespace

void peer_send(Game& game, PeerMessage message, std::int64_t target,
               std::initializer_list<Value> values) {
    shs_p2p_send(game.client, number_of(message), target, std::span(values));
}

void p2p_receive(Game& game, int message, std::int64_t sender, std::span<const Value> values) {
    // Any int may be cast to the enum, so an unknown id simply matches no row and gives the end of
    // the table, which is tested before `rule` is read.
    const Rule* rule = std::ranges::find(rules, PeerMessage{message}, &Rule::message);
    if (rule != std::end(rules) && is_well_formed(rule->kinds, values) &&
        qualifies(game, sender, rule->sender)) {
        rule->obey(game, {sender, values});
    }
}

void peer_messages_define(Game& game) {
    game.engine.scripts.define(scr_p2p_receive,
                               {"p2p_receive", [&game](std::span<const Value> arguments) {
                                    // The script's arguments are the message id, the sender's id
                                    // and then the message's values, so at least two are needed.
                                    // An id that does not convert becomes 0, which no message has,
                                    // and is ignored.
                                    p2p_receive(game, to_int(arguments[0].real()).value_or(0),
                                                arguments[1].integer(), arguments.subspan(2));
                                    return Value{};
                                }});
}

} // namespace tolvane
