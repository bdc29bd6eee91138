/*
 * Gives the other players' avatars their behaviour: when they count as present, how they are
 * drawn, and what touching or clicking them does. Touching one winds an alarm, which then asks the
 * holder for the held item and notes the request in `game.takes`; only the holder's answer,
 * matched against that note, adds the item to the profile. A click sends a punch to the player
 * concerned. Drawing, taking and punching all depend on the same test of presence, which the step
 * event supports by keeping the arrival alarm wound while the avatar is out of this world.
 */
#include "game/avatar/other_players.h"

#include "game/avatar/avatar.h"
#include "game/avatar/looks.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/peer_messages.h"
#include "game/profile.h"
#include "game/world/hud.h"
#include "game/world/placer.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr int other_depth = -5;
constexpr int take_alarm = 0;
constexpr int arrival_alarm = 1;
constexpr int take_frames = 5;
constexpr double punch_reach = 160;
constexpr std::size_t most_takes_awaited = 64;

std::int64_t player_of(Instance& self) {
    return self.fields<PlayerTag>().player_id;
}

std::string name_of(Game& game, std::int64_t player) {
    return std::string(shs_other_get_string(game.client, player, shared::username));
}

bool is_in_this_world(const Game& game, const Instance& self) {
    return game.engine.room == rm_world && self.visible;
}

/// A player is in the room before the avatar is. Until then the place, the picture and the held
/// item are those of the last visit, so the avatar is given time to appear.
void other_step(Game& game, Instance& self) {
    constexpr int frames_on_the_way = 3;
    if (!is_in_this_world(game, self)) {
        // Wound again at each step spent away, so the count, 10 + 3 = 13 frames, starts only once
        // the avatar is visible in a world.
        self.alarm[arrival_alarm] = spawn_frames + frames_on_the_way;
    }
}

/// Moderators see the invisible.
bool is_present(Game& game, Instance& self) {
    // No event is tied to the arrival alarm; it serves only as a counter that is read here.
    return is_in_this_world(game, self) && self.alarm[arrival_alarm] == 0 &&
           (shs_other_get_real(game.client, player_of(self), shared::invisible) != 1 ||
            is_moderator(game));
}

void other_draw(Game& game, Instance& self) {
    // The view is tested first, which spares avatars out of sight the lookup of their player's
    // variables.
    if (!avatar_in_view(game.engine, self) || !is_present(game, self)) {
        return;
    }
    const Client& client = game.client;
    const std::int64_t player = player_of(self);
    // The looks are read anew at each draw. Their texts are only views, kept in `game.plates`
    // until the name plates are drawn, so they must last that long.
    draw_avatar(game.engine, self,
                {.name = shs_other_get_string(client, player, shared::username),
                 .color = to_color(shs_other_get_real(client, player, shared::color)),
                 .country = shs_other_get_string(client, player, shared::country),
                 .holding = shs_other_get_string(client, player, shared::holding)},
                false, game.plates);
}

void take_held_item(Game& game, Instance& self) {
    const std::int64_t holder = player_of(self);
    const Item* item = item_by_key(shs_other_get_string(game.client, holder, shared::holding));
    // Presence was tested at the touch, but frames have passed since: the player may have left or
    // turned invisible, and the item is whatever is held now.
    if (!item || !item->is_holdable() || !is_present(game, self)) {
        return;
    }
    // This only asks. Nothing is added to the inventory until `item_given` finds the request among
    // those awaited.
    peer_send(game, PeerMessage::item_taken, holder, {item->key, game.identity.username});
    std::vector<Take>& awaited = game.takes.awaited;
    // Unanswered requests would otherwise pile up. At 64 the oldest makes room, and an answer to
    // it that comes later is ignored.
    if (awaited.size() == most_takes_awaited) {
        awaited.erase(awaited.begin());
    }
    awaited.push_back({holder, std::string(item->key)});
}

void punch(Game& game, Instance& self) {
    const Instance* avatar = avatar_find(game);
    if (!avatar || !is_present(game, self) || hud_covers(game, pointer_on_gui(game.engine))) {
        return;
    }
    // The reach is a square, not a circle: 159 pixels off on both axes is still close enough, 160
    // on either is not.
    const Point apart = avatar->position() - self.position();
    if (placer_item(game) != ItemNumber::fist || std::abs(apart.x) >= punch_reach ||
        std::abs(apart.y) >= punch_reach) {
        chat_notice(game, "Get closer!", green);
        return;
    }
    // The damage is drawn here and sent to the punched player; nothing is taken from the avatar on
    // this side.
    const int damage = random_int(game.engine.random, 1, max_punch_damage);
    chat_notice(game,
                "You punched " + name_of(game, player_of(self)) + " with " +
                    std::to_string(damage) + " damage!",
                green);
    peer_send(game, PeerMessage::punch, player_of(self), {damage, game.identity.username});
}

} // namespace

void item_given(Game& game, std::int64_t holder, std::string_view key) {
    std::vector<Take>& awaited = game.takes.awaited;
    // Holder and key must both match. Where the same request waits twice, the older one is taken,
    // and each answer settles one.
    const auto take = std::ranges::find_if(
        awaited, [&](const Take& each) { return each.holder == holder && each.key == key; });
    const Item* item = item_by_key(key);
    if (take == awaited.end() || !item) {
        return;
    }
    // With the request gone before the item is added, a repeated answer finds nothing to match and
    // adds nothing more.
    awaited.erase(take);
    chat_notice(game, "You took " + name_of(game, holder) + "'s item", green);
    profile_add(game, profile::count_of(*item), 1);
}

void other_players_define(Game& game) {
    // Hidden, an avatar only keeps its arrival alarm wound, and a take it waits on cannot happen
    // before the arrival alarm has run out: parked, it is the same.
    Object other{.name = "obj_other_player",
                 .mask = avatar_mask,
                 .depth = other_depth,
                 .persistent = true,
                 .rests_while_hidden = true};
    // The handlers must be set before `other` is moved into `object_define`. They refer to `game`,
    // which must outlive them.
    Events& events = other.events;
    // Another touch within the five frames winds the alarm afresh, so a run of touches ends in one
    // request rather than one for each. The test of `toucher` leaves out any `obj_player` that is
    // not this player's avatar.
    events.collision = {{obj_player, [&game](Instance& self, Instance& toucher) {
                             if (is_avatar(game, toucher) && is_present(game, self)) {
                                 self.alarm[take_alarm] = take_frames;
                             }
                         }}};
    events.alarm[take_alarm] = game_event(game, take_held_item);
    events.left_pressed = game_event(game, punch);
    events.step = game_event(game, other_step);
    events.draw = game_event(game, other_draw);
    object_define(game.engine, obj_other_player, std::move(other));
}

} // namespace tolvane
