// What other players cost the client: to hear their movement, and to show them every frame.
#include "core/client.h"
#include "core/dispatcher.h"
#include "support/headless_host.h"

#include <benchmark/benchmark.h>

namespace tolvane {
namespace {

constexpr ObjectId obj_other_player{0};

/// Every movement reads the clock, so the headless host's, which is free, would flatter it.
struct RealClock final : System {
    std::int64_t microseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }
    double calendar_seconds() override { return 0; }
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
                mover_store(player, name, 1);
            }
            mover_store(player, "room", client.driver.room);
            mover_store(player, "name", "Player number " + std::to_string(id));
            mover_aim(client, player, {{300, 400}, {4, 180}});
            instance_create(engine, obj_other_player, {}).fields<PlayerTag>().player_id = id;
        }
    }

    RealClock clock;
    HeadlessHost host;
    Engine engine{{clock, host.canvas, host.dialogs, host.network, host.storage, host.audio,
                   host.advertising}};
    Client client{engine};
};

/// From the received bytes to the updated records.
void receive_movement(benchmark::State& state) {
    constexpr int players = 100;
    Crowd crowd(players);
    wire::Inbox& inbox = crowd.client.connection.inbox;
    wire::Outbox service(wire::Direction::to_client);
    for (int id = 1; id <= players; ++id) {
        const auto reference = static_cast<std::uint8_t>(id + 1);
        inbox.player_receive_cache[reference] = id;
        const int code = XServer_write4d(begin_message(service).u8(reference),
                                         {true, true, true, true}, {{301.0 + id, 400}, {3, 100}});
        end_message(service, id_after(wire::ToClient::movement_first, code));
    }
    for (auto _ : state) {
        append_received(inbox, service.send_buffer.written());
        while (auto message = next_message(inbox)) {
            dispatch_message(crowd.client, *message);
        }
        smooth_players(crowd.client); // Or the next targets would take the short way of a repeat.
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
