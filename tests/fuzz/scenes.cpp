/*
 * Acts out short sessions between Ada, Bob and Mod and records their traffic as inputs for the
 * fuzz targets. Each scene is a function that drives the players of a fresh stage. The recorder
 * hooks a listener to the network of one or two of them, plays the scene and lets it settle while
 * still listening. Cues are mixed into the tape, so that a replay runs a frame after each piece
 * and knows who is speaking or what Ada did.
 */
#include "fuzz/scenes.h"

#include "fuzz/cues.h"
#include "fuzz/stage.h"
#include "support/scenario/building.h"

namespace tolvane {
namespace {

constexpr int list_id = 7;

Client& client_of(Actor& actor) {
    return actor.game().client;
}

// The script belongs to the engine of this one actor, so its id must go only to that actor's
// client. Each call adds another.
ScriptId no_reaction(Actor& actor) {
    return actor.engine().scripts.add({"no_reaction", [](auto) { return Value(); }});
}

void walk(Stage& stage) {
    // The key is not let go, so Bob keeps walking for the whole run. He is then put at a position
    // with a fraction, which whole steps might not give.
    stage.bob.machine.system.key_down(key_of('D'));
    stage.mod.tap(key_of('W'));
    stage.scenario.run(20);
    stand(stage.bob, {900.5, 300});
}

void build(Stage& stage) {
    stand(stage.bob, Cell{30, floor_row}.corner());
    place(stage.bob, ItemNumber::dirt, {32, floor_row});
    place(stage.bob, ItemNumber::lock, {28, floor_row});
    use(stage.bob, ItemNumber::fist, {32, floor_row});
    // This message gives its place in pixels written as text, hence the product, while the calls
    // above take cells.
    send_raw(stage.bob, PeerMessage::remove_block, {"896", number_to_text(floor_row * cell_size)});
    send_raw(stage.bob, PeerMessage::row, {64, row_with(3, "14q")});
}

/// Whoever listens to Ada is given her gestures too, as cues.
void ada_does(Stage& stage, std::initializer_list<Fields> gestures) {
    HeadlessHost& machine = stage.ada.machine;
    for (const Fields& fields : gestures) {
        const Bytes gesture = bytes_of(fields);
        wire::Reader in(gesture);
        // The same function reads the gesture here and in a replay, so both do the same with these
        // bytes.
        read_player_input(in, machine.system);
        // The listener is set only while Ada's side is recorded. It is told before the scenario
        // runs, so the cue stands on the tape ahead of all that the gesture brings about.
        if (machine.network.on_received) {
            machine.network.on_received(cue(Cue::player_input, {gesture}));
        }
        stage.scenario.run();
    }
}

void ada_uses(Stage& stage, char slot, Point offset) {
    // The offset counts from Ada's body in the world, but a gesture holds a point on the screen.
    // That point must lie on the screen, as the fields are unsigned; fractions are cut off.
    const Point place = stage.ada.on_screen(body_of(stage.ada).position() + offset);
    const Bytes at = bytes_of(
        {u16(static_cast<std::uint16_t>(place.x)), u16(static_cast<std::uint16_t>(place.y))});
    ada_does(stage, {{Gesture::key_down, slot},
                     {Gesture::key_up, slot},
                     {Gesture::press, at},
                     {Gesture::release, at}});
    stage.scenario.settle();
}

void build_and_punch_herself(Stage& stage) {
    constexpr Point above{48, -48};
    ada_uses(stage, '3', above);
    ada_uses(stage, '1', above);
    ada_uses(stage, '1', {48, 16});
    ada_uses(stage, '1', {16, 16});
}

void talk(Stage& stage) {
    select(stage.bob, ItemNumber::dirt);
    for (const char* entry : {"Hello # <b>", "/msg Ada psst", "/announce hear", "/hold", "/yes"}) {
        stage.bob.say(entry);
    }
    XServer_chat_send_message(client_of(stage.bob), "All of you", red);
    // Lets the message to everyone through before the mode changes for the next one.
    stage.scenario.settle();
    XServer_chat_set_mode(client_of(stage.bob), true);
    XServer_chat_send_message(client_of(stage.bob), "My team", red);
}

void fight(Stage& stage) {
    send_raw(stage.bob, PeerMessage::item_taken, {"1", "Bob"});
    send_raw(stage.bob, PeerMessage::reply, {"Take that"}, id_of(stage.ada));
    for (int punches = 0; punches < 3; ++punches) {
        send_raw(stage.bob, PeerMessage::punch, {max_punch_damage, "Bob"}, id_of(stage.ada));
    }
}

void moderate(Stage& stage) {
    // The kick stands last, because the entries before it need Ada to be present.
    for (const char* entry : {"/givevip 60", "/view Ada", "/pull Ada", "/inv", "/kick Ada"}) {
        stage.mod.say(entry);
    }
}

void summon(Stage& stage) {
    send_raw(stage.mod, PeerMessage::maintenance, {}, to_everyone);
    // The entry for the cave is written before the summons that names it.
    shs_ini_game_write(client_of(stage.mod), "cave", "id", 50);
    send_raw(stage.mod, PeerMessage::summon, {"Mod", "all", "cave"}, to_everyone);
}

void ban(Stage& stage) {
    // A ban and a kick take the id of a player, but lifting the ban takes the account name.
    shs_admin_ban(client_of(stage.mod), id_of(stage.bob), "Go", 60);
    shs_admin_unban(client_of(stage.mod), "TL_Bob");
    shs_admin_kick(client_of(stage.mod), id_of(stage.ada), "You too");
}

void sync_instances(Stage& stage) {
    Client& client = client_of(stage.bob);
    for (const int kind : {is_onetime, is_extended, is_full}) {
        // This makes six rounds, each of the three kinds with and without the second id, which is
        // added to the kind as a flag. Rounds with it end by handing the instance over, the others
        // by destroying the sync.
        for (const int id_choice : {0, is_second_id}) {
            Instance& synced = instance_create(stage.bob.engine(), obj_block_1, {64, 96.5});
            synced.speed = kind;
            shs_instance_sync(client, synced.id, kind + id_choice, {"image_alpha", "depth"});
            stage.scenario.run(3);
            // A one-time sync is not followed up, so there is nothing to set or to end.
            if (kind != is_onetime) {
                shs_instance_set(client, synced.id, "text", "Keep out");
                stage.scenario.run(3);
                (id_choice ? shs_instance_handover : shs_instance_sync_destroy)(client, synced.id);
            }
        }
    }
    stage.scenario.settle();
    // Bob leaves once everything has arrived and then returns, so the recording also covers a
    // departure and a second arrival.
    stage.bob.leave_world();
    stage.bob.enter_world(stage_world);
}

void store_values(Stage& stage) {
    Client& client = client_of(stage.bob);
    shs_global_set(client, "weather", "rain");
    shs_global_set(client, "wind", 2.5);
    shs_self_set(client, "mood", 1e9);
    shs_team_join(client, 1);
    shs_team_score_set(client, 1, 12);
    shs_ini_game_write(client, "system", "version", 9);
    shs_ini_game_write(client, "notes", "first", "text");
    // Each delete names a key that was written just before, so that there is something to remove.
    shs_ini_game_delete(client, "notes", "first");
    shs_ini_player_write(client, "notes", "first", 1);
    shs_ini_player_delete(client, "notes", "first");
}

void make_progress(Stage& stage) {
    for (Actor* actor : {&stage.bob, &stage.mod, &stage.ada}) {
        Client& client = client_of(*actor);
        shs_achievement_reach(client, "dig");
        shs_statistic_set(client, "steps", 40);
        shs_highscore_add(client, list_id, 10);
        shs_highscore_replace(client, list_id, 20);
        shs_highscore_add_guest(client, list_id, "Guest", 5, no_reaction(*actor));
        // Everyone asks all three names, their own included. Of the nine requests three go to the
        // sender, and the other six form pairs that ask each other.
        for (const char* name : {"TL_Ada", "TL_Bob", "TL_Mod"}) {
            shs_friend_send_request(client, name, no_reaction(*actor));
        }
    }
    stage.scenario.settle();
    shs_optimize_request_data_update(client_of(stage.bob), 1, 2, "");
    // Comes last, since what stands above needs Bob to be logged in.
    shs_logout(client_of(stage.bob));
}

void share_blocks(Stage& stage) {
    // They open the same block one after another, each settled before the next. Bob and Mod pass
    // true, Ada false.
    for (Actor* actor : {&stage.bob, &stage.mod, &stage.ada}) {
        shs_bdb_open(client_of(*actor), 3, actor != &stage.ada, no_reaction(*actor));
        stage.scenario.settle();
    }
    shs_bdb_write_string(client_of(stage.bob), 3, "kept");
    shs_bdb_close(client_of(stage.bob), 3);
}

void log_in_again(Stage& stage) {
    Client& client = client_of(stage.bob);
    shs_logout(client);
    shs_register(client, "TL_Cleo", "secret", "secret", "cleo@mail.example", ScriptId::none);
    // The account of TL_Cleo must exist before the loop logs in with it.
    stage.scenario.settle();
    for (const char* name : {"Guest", "TL_Bob", "TL_Cleo"}) {
        // Each round starts by ending the login that the one before it left behind.
        shs_logout(client);
        shs_login_set_username(client, name);
        // The view makes this compare the characters; two plain pointers would compare addresses.
        shs_login_set_password(client, name == std::string_view("Guest") ? "" : "secret");
        shs_login_execute(client, ScriptId::none);
        stage.scenario.settle();
    }
}

constexpr void (*scenes[])(Stage&) = {
    walk,         build, build_and_punch_herself, talk,         fight,         moderate,
    summon,       ban,   sync_instances,          store_values, make_progress, share_blocks,
    log_in_again,
};

/// Notes what it overhears, each time behind `before` and followed by a frame.
auto record_behind(Bytes before, Bytes& tape) {
    // The lead-in is copied, but the tape is held by reference and must outlive the listener.
    return [before, &tape](wire::ByteSpan bytes) {
        // An empty piece would add only a cue and a wait, and use up frames in a replay.
        if (!bytes.empty()) {
            append(tape, before);
            append(tape, bytes);
            append(tape, cue(Cue::wait, {1}));
        }
    };
}

std::vector<Bytes> record_scenes(void (*listen)(Stage& stage, Bytes& tape)) {
    std::vector<Bytes> tapes;
    for (const auto scene : scenes) {
        // The reference holds only until the vector grows again. That is enough, as the stage and
        // its listener are gone by the end of this round.
        Bytes& tape = tapes.emplace_back();
        Stage stage;
        // Hooked in after the stage is built, so whatever its construction sends is not on the
        // tape.
        listen(stage, tape);
        scene(stage);
        stage.scenario.settle();
    }
    return tapes;
}

} // namespace

std::vector<Bytes> scenes_received() {
    return record_scenes([](Stage& stage, Bytes& tape) {
        stage.ada.machine.network.on_received = record_behind({}, tape);
    });
}

std::vector<Bytes> scenes_sent() {
    return record_scenes([](Stage& stage, Bytes& tape) {
        // The numbers must match the order in which the service target opens its connections:
        // Mod's first, as 0, and then Bob's, as 1.
        stage.mod.machine.network.on_sent = record_behind(cue(Cue::speak_as, {0}), tape);
        stage.bob.machine.network.on_sent = record_behind(cue(Cue::speak_as, {1}), tape);
    });
}

} // namespace tolvane
