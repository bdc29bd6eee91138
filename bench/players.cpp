// What other players cost the client: to hear their movement, and to show them every frame.
#include "core/client.h"
#include "support/headless_host.h"

#include <benchmark/benchmark.h>

namespace tolvane {
namespace {

constexpr ObjectId obj_other_player{0};

/// Receiving and smoothing read the clock, so the headless host's, which is free, would flatter
/// them.
struct RealClock final : System {
    std::int64_t microseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }
    std::optional<InputEvent> next_input() override { return std::nullopt; }
    void debug_line(std::string_view) override {}
    void open_url(std::string_view) override {}
};

/// A client that knows the players 1 to `size`, each with an avatar's variables and an instance.
struct Crowd {
    explicit Crowd(std::int64_t size) {
        object_define(engine, obj_other_player, {.name = "obj_other_player"});
        client.setup.obj_other_player = obj_other_player;
        for (PlayerId id = 1; id <= size; ++id) {
            PlayerRecord& player = *client.players.add(id, {});
            player.id = id;
            for (const char* name : {"sprite_index", "image_speed", "image_xscale", "image_yscale",
                                     "image_alpha", "image_angle", "image_blend", "holding"}) {
                player_store(client.players, player, name, 1);
            }
            player_store(client.players, player, "room", client.driver.room);
            player_store(client.players, player, "name", "Player number " + std::to_string(id));
            mover_aim(client, player.motion, {{300, 400}, {4, 180}});
            handle_player_joined(client, {.type = ActionType::player_joined_silently,
                                          .from = id,
                                          .arguments = {"Player number " + std::to_string(id)}});
        }
    }

    RealClock clock;
    HeadlessHost host;
    Engine engine{{clock, host.canvas, host.dialogs, host.network, host.storage, host.audio,
                   host.advertising}};
    Client client{engine};
};

std::uint8_t reference_of(int player) {
    return static_cast<std::uint8_t>(player + 1);
}

/// The frames in which the service tells of a step of each player, who ends up about `x`.
std::vector<std::uint8_t> movement_frames(int players, double x) {
    wire::Outbox service(wire::Direction::to_client);
    for (int id = 1; id <= players; ++id) {
        const int code = XServer_write4d(begin_message(service).u8(reference_of(id)),
                                         {true, true, true, true}, {{x + id / 2, 400}, {3, 100}});
        end_message(service, id_after(wire::ToClient::movement_first, code));
    }
    const wire::ByteSpan frames = service.send_buffer.written();
    return {frames.begin(), frames.end()};
}

/// From the received bytes to the updated records.
void receive_movement(benchmark::State& state) {
    constexpr int players = 100;
    Crowd crowd(players);
    Client& client = crowd.client;
    for (int id = 1; id <= players; ++id) {
        client.connection.inbox.player_receive_cache[reference_of(id)] = id;
    }
    const std::array steps{movement_frames(players, 310), movement_frames(players, 322)};
    std::size_t step = 0;
    for (auto _ : state) {
        for (const auto& player : client.players) {
            player->motion.delay = 4; // Frames have passed, or a target takes the way of a repeat.
        }
        append_received(client.connection.inbox, steps[step++ % steps.size()]);
        receive_messages(client);
    }
    if (client.players.find(players)->motion.target.x < 310) {
        state.SkipWithError("the movements did not reach the records");
    }
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(receive_movement);

/// Smoothing and placing them, and reading two variables of each as a game's draw event would.
void players_frame(benchmark::State& state) {
    Crowd crowd(state.range(0));
    Client& client = crowd.client;
    for (auto _ : state) {
        smooth_players(client);
        place_other_players(client);
        instance_each(crowd.engine, obj_other_player, [&](Instance& instance) {
            const PlayerId player = instance.fields<PlayerTag>().player_id;
            benchmark::DoNotOptimize(shs_other_get_string(client, player, "name"));
            benchmark::DoNotOptimize(shs_other_get_real(client, player, "holding"));
        });
    }
}
BENCHMARK(players_frame)->Arg(100)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tolvane
