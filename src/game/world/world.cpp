/*
 * Turns a typed name into a visit to a world and works out who may change that world. A stored
 * session id leads to joining that session or opening a fresh one; without an id the player is
 * first asked to activate the world. Each successful way in ends in go_to_world, which leaves the
 * name in game.visits.world for the arrival code to read. The access flag there is set on arrival
 * and again by world_locked, while has_edit_right judges a given player from the stored owner.
 */
#include "game/world/world.h"

#include "game/avatar/avatar.h"
#include "game/avatar/other_players.h"
#include "game/chat/messages.h"
#include "game/game.h"
#include "game/moderation/standing.h"
#include "game/profile.h"
#include "game/screens/loading.h"
#include "game/server.h"
#include "game/world/blocks.h"
#include "game/world/hud.h"
#include "game/world/placer.h"
#include "game/world/rows.h"
#include "game/world/scenery.h"
#include "game/world/view.h"
#include "game/world/world_section.h"
#include "utf8/utf8.h"

namespace tolvane {
namespace {

constexpr int world_session_type = 0;
constexpr int menu_session_type = 1;
// Compared before the count is raised: a count of 2 lets the third activation through, and 3
// refuses the next. The question in offer_activation spells the number out, so the two change
// together.
constexpr int activation_limit = 3;
// In bytes, not characters, since it is held against std::string::size.
constexpr std::size_t longest_session_tag = 255;

void go_to_world(Game& game, const std::string& name) {
    visit_request(game, name);
    // Set before the room changes, because world_initialize looks the owner up under this name.
    game.visits.world = name;
    room_change(game, rm_world);
}

void enter_new_session(Game& game, const std::string& name) {
    shs_session_create_ext(game.client, world_session_type, name);
    // A guess, which marks the world as active at once. The service's report corrects it.
    store_session_id(game, name, shs_session_current_id(game.client) + 1);
    go_to_world(game, name);
}

void enter_active_world(Game& game, const std::string& name, double stored_id) {
    const auto session = to_int(stored_id);
    // The order matters: the id must be a usable integer before it is dereferenced, and the
    // session must exist before its tag is asked for. Both names are in lower case, as world_enter
    // passes no other.
    if (session && shs_session_exists(game.client, *session) &&
        shs_session_tag(game.client, *session) == name) {
        chat_notice(game, "World exists and was visited recently, entering...", cyan);
        shs_session_join(game.client, *session);
        go_to_world(game, name);
    } else {
        chat_notice(game, "World exists but it wasn't visited recently, entering...", cyan);
        enter_new_session(game, name);
    }
}

void offer_activation(Game& game, const std::string& name) {
    if (!dialog_question(game.engine,
                         "World " + name +
                             " is not active, would you like to create it?\r\n"
                             "Remember that you can activate only 3 worlds per account!")) {
        return;
    }
    if (profile_number(game, profile::world_count) >= activation_limit) {
        chat_notice(game, "Cannot activate world, you've reached your worlds limit!", cyan);
        return;
    }
    chat_notice(game, "World activation limit is not reached, activating world...", cyan);
    enter_new_session(game, name);
    // Counted here alone, so going back to a world that has a stored id costs no activation.
    profile_add(game, profile::world_count, 1);
}

Room world_room() {
    Room room{.name = "rm_world",
              .width = world_area.width(),
              .height = world_area.height(),
              .color = rgb(20, 26, 54)};
    room.views[0] = view_at_start();
    room.placements = {{obj_advertisements_banner_disable, {}}, {obj_background, {}}};
    for (int row = 0; row < world_rows; ++row) {
        room.placements.push_back({obj_save, Cell{0, row}.corner()});
    }
    room.placements.push_back({obj_gui, {}});
    return room;
}

} // namespace

void world_enter(Game& game, std::string_view typed_name) {
    const std::string name = lower_case(typed_name);
    // Whatever follows a ">" in a section's name is read as part of the key.
    if (name.substr(0, name.find('>')) == system_section) {
        chat_notice(game, "World name is reserved", cyan);
    } else if (name.size() > longest_session_tag) {
        chat_notice(game, "World name is too long!", cyan);
    } else if (const auto stored_id = stored_session_id(game, name)) {
        enter_active_world(game, name, *stored_id);
    } else {
        offer_activation(game, name);
    }
}

void world_leave(Game& game) {
    chat_notice(game, "Leaving world...", cyan);
    chat_send(game, "", red, game.identity.username + " has left the world!", green);
    room_change(game, rm_worlds);
    shs_session_create(game.client, menu_session_type);
    visit_request(game, std::nullopt);
}

void world_initialize(Game& game) {
    const PlayerIdentity& identity = game.identity;
    Visits& visits = game.visits;
    if (game.moderation.invisible) {
        chat_notice(game, "Invisibility mode is enabled, other players won't see you.", green);
    } else {
        chat_send(game, "", red, identity.username + " has entered the world!", green);
    }

    const std::string owner = stored_owner(game, visits.world);
    visits.access = owner.empty() || owner == identity.username;
    // An empty owner also gives access, so it has to be tested before access is, or an open world
    // would be announced as the player's own.
    if (owner.empty()) {
        chat_notice(game, "World is not locked by anyone.", green);
    } else if (visits.access) {
        chat_notice(game, "World is locked by you, access received!", green);
    } else {
        chat_notice(game, "World is locked by " + owner + ", access not received!", green);
    }
}

void world_locked(Game& game, std::string_view owner) {
    game.visits.access = owner.empty() || owner == game.identity.username;
    if (owner.empty()) {
        chat_notice(game, "The lock of this world was removed, access granted!", green);
    } else if (game.visits.access) {
        chat_notice(game, "You are the new owner of this world, access granted!", green);
    } else {
        chat_notice(game, "World was locked by " + std::string(owner), green);
    }
}

bool is_nameless(Game& game, std::int64_t player) {
    // The player's own name comes from game.identity, so only others can lack one.
    return player != shs_self_playerid(game.client) &&
           !shs_other_exists(game.client, player, shared::username);
}

bool has_edit_right(Game& game, std::string_view world, std::int64_t player) {
    const std::string owner = stored_owner(game, world);
    if (owner.empty() || is_moderator(game, player)) {
        return true;
    }
    if (player == shs_self_playerid(game.client)) {
        return owner == game.identity.username;
    }
    // The owner is not empty at this point, so a player whose name reads as empty never matches.
    return owner == shs_other_get_string(game.client, player, shared::username);
}

void world_define(Game& game) {
    visits_define(game);
    avatar_define(game);
    other_players_define(game);
    blocks_define(game);
    scenery_define(game);
    rows_define(game);
    placer_define(game);
    hud_define(game);
    game.engine.rooms.define(rm_world, world_room());
}

} // namespace tolvane
