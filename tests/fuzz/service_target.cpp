/*
 * Sets a stream of messages and cues on the local service while an honest player shares the world
 * with the senders. The constructor replays the recorded logins of Mod and Bob over two
 * connections and then brings in Ada with a real client. Plain bytes go to whichever connection is
 * speaking, and cues switch, open or close connections or let time pass. In every frame the
 * service runs first, and then Ada's client reads what it was sent. The run fails if she cannot
 * read it, or is cut off without a kick or ban by Mod.
 */
#include "core/dispatcher.h"
#include "core/wire/credentials.h"
#include "fuzz/cues.h"
#include "fuzz/scenes.h"
#include "fuzz/stage.h"
#include "fuzz/targets.h"
#include "support/peer/scripted_peer.h"

#include <utility>

namespace tolvane {
namespace {

constexpr int most_frames = 40;
constexpr int closing_frames = 3;
// The constructor opens the first two.
constexpr std::size_t most_connections = 8;

/// The service, the connections over which the input speaks, and Ada, who is honest.
class Siege {
public:
    Siege();

    void deliver(wire::ByteSpan bytes) { append(speaker->from_game, bytes); }
    void obey(Cue kind, wire::Reader& in);
    void run(int frames);

private:
    void connect();
    void let_ada_read();

    ScriptedPeer ada;
    MemoryNetwork hostile;
    LocalService service{stage_settings(), LocalService::Keep::in_memory};
    // Points into a connection that `hostile` owns. It is null only until the constructor first
    // calls `connect`.
    MemoryConnection* speaker = nullptr;
    int frames_left = most_frames;
    bool sent_away = false;
};

Siege::Siege() {
    ada.host.canvas.recording = false;
    service.attach(hostile, "192.0.2.1");
    // The order gives Mod connection 0 and Bob connection 1, as the recorded scenes expect. Bob's
    // stays the speaker when the input begins.
    for (const Bytes* sent : {&prologue().mod_sent, &prologue().bob_sent}) {
        connect();
        deliver(*sent);
        // One for the registration, and one for the login.
        service.tick();
        service.tick();
    }

    service.attach(ada.host.network);
    ada.set_up();
    ada.frame();
    service.tick();
    ada.frame();
    shs_login_set_username(ada.client, "Ada");
    shs_login_execute(ada.client, ScriptId::none);
    run(2);
    shs_session_create_ext(ada.client, 0, stage_world);
    run(2);
    // Stops at once if the recorded logins no longer work, since the inputs would then test very
    // little.
    if (shs_other_count(ada.client) != 2) {
        throw std::runtime_error("The prologue does not bring the three players together");
    }
}

void Siege::obey(Cue kind, wire::Reader& in) {
    switch (kind) {
    case Cue::wait: {
        const int frames = std::min<int>(in.u8(), frames_left);
        frames_left -= frames;
        return run(frames);
    }
    case Cue::skip_seconds: service.now += in.u16() * std::int64_t{1'000'000}; return;
    case Cue::speak_as:
        // Any byte names a connection: with two open, 9 picks number 1. One that has hung up can
        // be picked as well.
        speaker = hostile.connections[in.u8() % hostile.connections.size()].get();
        return;
    case Cue::connect: return connect();
    // Only marks the connection; the service can notice it when it next ticks.
    case Cue::hang_up: speaker->closed_by_game = true; return;
    default: return;
    }
}

void Siege::run(int frames) {
    for (; frames > 0; --frames) {
        service.tick();
        // Must come before the check below, because reading the kick message is what sets
        // `sent_away`.
        let_ada_read();
        if (ada.line().closed_by_peer && !sent_away) {
            throw std::runtime_error("The honest client was cut off: " + service.log_lines.back());
        }
        ada.frame();
    }
}

void Siege::connect() {
    // At the limit the cue does nothing, and the present speaker keeps its turn.
    if (hostile.connections.size() < most_connections) {
        speaker = hostile.connections.emplace_back(std::make_shared<MemoryConnection>()).get();
    }
}

/// The client's own handlers are the judges of what is well formed.
void Siege::let_ada_read() {
    const Bytes arrived = std::exchange(ada.line().to_game, {});
    wire::ByteSpan rest = arrived;
    while (auto message = wire::take_frame(rest, wire::Direction::to_client)) {
        if (message->mid == number_of(wire::ToClient::kick)) {
            // A kick excuses the closed line only if the log says that Mod ordered it. The lines
            // are compared whole, so a change to the wording of the log has to be made here too.
            sent_away = std::ranges::any_of(service.log_lines, [](const std::string& line) {
                return line == "TL_Mod kicked Ada" || line == "TL_Mod banned Ada";
            });
        }
        dispatch_message(ada.client, *message);
        // Asked after the dispatch, since it is the handler's reading that finds a message too
        // short.
        if (message->failed()) {
            throw std::runtime_error("The honest client cannot read message " +
                                     std::to_string(message->mid));
        }
    }
    // The buffer was emptied above, so the rest of a split frame could not be joined to this part
    // later.
    if (!rest.empty()) {
        throw std::runtime_error("The honest client was sent part of a frame");
    }
}

void play(wire::ByteSpan input) {
    Siege siege;
    play_stream(
        input, wire::Direction::to_service, [&](wire::ByteSpan bytes) { siege.deliver(bytes); },
        [&](Cue kind, wire::Reader& in) { siege.obey(kind, in); });
    siege.run(closing_frames);
}

/// A new connection that says what Bob's did, up to `size` bytes.
Bytes newcomer(std::size_t size) {
    const wire::ByteSpan sent = prologue().bob_sent;
    wire::ByteSpan rest = sent;
    wire::take_special_frame(rest);
    // The request is what the special frame took off the front: if 70 of 100 bytes are left, it is
    // the first 30. It needs a raw cue, as it does not have the usual frame.
    const Bytes request(sent.begin(), sent.end() - std::ssize(rest));
    // The frame in between lets the service see the old connection close before the new one opens.
    Bytes seed = bytes_of({cue(Cue::hang_up), cue(Cue::wait, {1}), cue(Cue::connect),
                           cue(Cue::raw_bytes, {request})});
    append(seed, rest.first(std::min(size, rest.size())));
    return seed;
}

std::vector<Bytes> seeds() {
    std::vector<Bytes> all = scenes_sent();
    // This newcomer stops after its request and lets a minute pass. The next one sends all that
    // Bob did, since its size is cut to what is left.
    all.push_back(bytes_of({newcomer(0), cue(Cue::skip_seconds, {u16(60)})}));
    all.push_back(newcomer(prologue().bob_sent.size()));
    all.push_back(
        bytes_of({framed({wire::ToService::logout}),
                  framed({wire::ToService::login, wire::LoginKind::token, "TL_Bob", "0"})}));
    return all;
}

} // namespace

const FuzzTarget service_target{"service", play, seeds};

} // namespace tolvane
