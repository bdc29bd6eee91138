/*
 * Plays a stream of messages and cues against a whole game that has already logged in and entered
 * a world. The constructor of the class gets it there by feeding it the recorded prologue, as no
 * service is running to answer. After that, plain bytes wait on the connection until a cue runs
 * some frames, and all such cues draw on one budget. A few closing frames follow the input. An
 * error that ends the game counts as a failure unless the delivered bytes could have ordered it.
 */
#include "fuzz/cues.h"
#include "fuzz/scenes.h"
#include "fuzz/stage.h"
#include "fuzz/targets.h"
#include "game/avatar/avatar.h"
#include "game/world/world.h"

namespace tolvane {
namespace {

using wire::ToClient;

// Also the longest that the constructor waits for Ada's avatar to appear.
constexpr int most_frames = 40;
constexpr int closing_frames = 3;

/// Ada's game, with the input for its service.
class Victim {
public:
    Victim();

    // The bytes go to the newest connection and are only stored there; the game reads them when
    // frames run. A connection must exist already, even for the first call in the constructor,
    // which comes before any frame.
    void deliver(wire::ByteSpan bytes) {
        append(machine.network.connections.back()->to_game, bytes);
    }
    void obey(Cue kind, wire::Reader& in);
    void run(int frames);

private:
    Game& game() { return runner.game(); }
    void ring_alarms();
    void show_lists();

    // Must stay ahead of the runner, which is built on its host and has to be destroyed before it.
    HeadlessHost machine;
    Runner runner{machine.host()};
    int frames_left = most_frames;
};

Victim::Victim() {
    machine.canvas.recording = false;
    deliver(prologue().ada_greeted);
    run(1);
    shs_login_set_username(game().client, "TL_Ada");
    shs_login_execute(game().client, scr_callback_login);
    // The recorded answer is laid ready right after the request, so the next frame finds it as if
    // a service had replied.
    deliver(prologue().ada_logged_in);
    run(1);
    world_enter(game(), stage_world);
    deliver(prologue().ada_entered);
    for (int frames = 0; !avatar_find(game()); ++frames) {
        if (frames == most_frames) {
            throw std::runtime_error("The prologue does not lead into the world");
        }
        run(1);
    }
}

void Victim::obey(Cue kind, wire::Reader& in) {
    switch (kind) {
    case Cue::wait: {
        // A cue for 255 frames with 40 left runs 40. From then on a wait runs none, which bounds
        // the time that one input takes.
        const int frames = std::min<int>(in.u8(), frames_left);
        frames_left -= frames;
        return run(frames);
    }
    // The clock counts microseconds. Only the time moves here; the game notices it in the next
    // frame that runs.
    case Cue::skip_seconds: machine.system.now += in.u16() * std::int64_t{1'000'000}; return;
    case Cue::player_input: return read_player_input(in, machine.system);
    case Cue::answer:
        machine.dialogs.prompt_answers.emplace_back(
            wire::XShs_buffer_readchars(in, in.remaining()));
        return;
    case Cue::ring_alarms: return ring_alarms();
    case Cue::show_lists: return show_lists();
    default: return;
    }
}

/// A loading screen lasts one frame here.
void Victim::run(int frames) {
    for (; frames > 0; --frames) {
        if (game().engine.room == rm_loading) {
            room_go_to(game().engine, game().loading.next_room);
        }
        machine.system.tick();
        // This is not a FatalError, so `play` does not excuse it: a game that merely stops is a
        // failure.
        if (!runner.frame()) {
            throw std::runtime_error("The game has ended");
        }
    }
}

void Victim::ring_alarms() {
    for (const auto& instance : game().engine.instances.all) {
        for (int& alarm : instance->alarm) {
            // An alarm at 30 drops to 1, while one at 0 or below keeps its value and so stays
            // unset.
            alarm = std::min(alarm, 1);
        }
    }
}

void Victim::show_lists() {
    // Opening the windows runs no frame but is charged as one, so an input cannot open them
    // without end.
    if (frames_left > 0) {
        --frames_left;
        shs_show_highscore(game().windows, shs_highscore_list_id(game().client, 0));
        shs_show_achievements(game().windows);
        shs_show_statistics(game().windows);
        shs_show_friends(game().windows);
    }
}

/// Whether `input` could have told the game to end with this error.
bool was_ordered(const FatalError& error, wire::ByteSpan input) {
    const std::string_view text = error.what();
    // The check is loose: the id and the text may stand anywhere in the bytes. An empty text needs
    // its own case, because a search for nothing yields an empty range, which counts as false.
    return std::ranges::count(input, number_of(ToClient::fatal)) > 0 &&
           (text.empty() || std::ranges::search(input, chars(text)));
}

void play(wire::ByteSpan input) {
    Victim victim;
    Bytes delivered;
    try {
        play_stream(
            input, wire::Direction::to_client,
            [&](wire::ByteSpan bytes) {
                victim.deliver(bytes);
                // Only what reached the game is kept for `was_ordered`, so a text that stands in a
                // cue excuses nothing.
                append(delivered, bytes);
            },
            [&](Cue kind, wire::Reader& in) { victim.obey(kind, in); });
        // Messages behind the last wait would otherwise never be read. These frames are not taken
        // from the budget.
        victim.run(closing_frames);
    } catch (const FatalError& error) {
        if (!was_ordered(error, delivered)) {
            throw;
        }
    }
}

Bytes gesture(Fields fields) {
    return bytes_of({cue(Cue::player_input, fields), cue(Cue::wait, {1})});
}

/// What the player does, and what the local service never says.
std::vector<Bytes> made_up_seeds() {
    return {
        bytes_of({gesture({Gesture::key_down, '3'}), gesture({Gesture::press, u16(700), u16(400)}),
                  gesture({Gesture::release, u16(700), u16(400)}),
                  gesture({Gesture::key_down, 'D'}), cue(Cue::answer, {chars("/hold")}),
                  gesture({Gesture::key_down, Key::enter}), cue(Cue::show_lists),
                  cue(Cue::skip_seconds, {u16(60)}), cue(Cue::ring_alarms),
                  gesture({Gesture::key_down, Key::escape})}),
        bytes_of({framed({ToClient::room_go_to, s32(number_of(rm_store))}), cue(Cue::wait, {2}),
                  framed({ToClient::room_next}), cue(Cue::wait, {2}),
                  framed({ToClient::room_previous}), framed({ToClient::room_restart})}),
        bytes_of({framed({ToClient::sound_command, s32(0), 1}),
                  framed({ToClient::sound_stop, s32(0)}), framed({ToClient::sound_stop_all}),
                  framed({ToClient::vs_begin}), framed({ToClient::vs_time, s32(9)}),
                  framed({ToClient::vs_end}), framed({ToClient::server_error, "No"}),
                  framed({ToClient::fatal, "Stop"})}),
    };
}

std::vector<Bytes> seeds() {
    std::vector<Bytes> all = scenes_received();
    std::ranges::copy(made_up_seeds(), std::back_inserter(all));
    // These reach a game that is already in the world, so it gets the greeting and the login a
    // second time.
    all.insert(all.end(),
               {prologue().ada_greeted, prologue().ada_logged_in, prologue().ada_entered});
    return all;
}

} // namespace

const FuzzTarget game_target{"game", play, seeds};

} // namespace tolvane
