/*
 * Plays three players into one world and tapes the bytes that cross each connection. `prologue`
 * builds a single Stage, keeps its tapes and lets the scenario go. The recorders hold a tape by
 * reference, so the Stage that owns it must outlive the traffic.
 */
#include "fuzz/stage.h"

#include "fuzz/cues.h"
#include "game/world/world_section.h"

namespace tolvane {
namespace {

auto record_into(Bytes& tape) {
    return [&tape](wire::ByteSpan bytes) { append(tape, bytes); };
}

void sign_up(Actor& actor, std::string_view name) {
    actor.launch_to_login();
    actor.try_register(name);
}

void arrive(Actor& actor, std::string_view name, Bytes& sent) {
    actor.machine.network.on_sent = record_into(sent);
    sign_up(actor, name);
    actor.log_in(name);
    actor.enter_world(stage_world);
}

} // namespace

service::Settings stage_settings() {
    return {.moderators = {"TL_" + std::string(moderator_name)},
            .achievements = {{"dig", "Break a block"}},
            .statistics = {{"steps", "Steps taken"}},
            .highscore_lists = {{7, "Gems"}}};
}

const Prologue& prologue() {
    static const Prologue recorded = Stage().recorded;
    return recorded;
}

Stage::Stage() {
    arrive(mod, moderator_name, recorded.mod_sent);
    store_row(mod.game(), stage_world, world_rows - 1, row_from_text("0000013456789qwertyu"));
    arrive(bob, "Bob", recorded.bob_sent);

    auto& on_received = ada.machine.network.on_received;
    // Each tape is swapped in before the request is made, so that the reply lands in it and the
    // earlier tape ends there.
    on_received = record_into(recorded.ada_greeted);
    sign_up(ada, "Ada");
    on_received = record_into(recorded.ada_logged_in);
    ada.log_in("Ada");
    on_received = record_into(recorded.ada_entered);
    ada.enter_world(stage_world);
}

} // namespace tolvane
