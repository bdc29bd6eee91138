// One whole frame of the game in a full, crowded world: network, step and draw calls.
#include "core/wire/compact_movement.h"
#include "game/art.h"
#include "game/avatar/avatar.h"
#include "game/world/world_section.h"
#include "service/send.h"
#include "support/allocations.h"
#include "support/scenario/scenario.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace tolvane {
namespace {

using service::Reference;
using wire::ToClient;

constexpr PlayerId first_stranger = 1000;
constexpr PlayerId first_far_stranger = 100'000;
/// How the service hides a player who has left for another world.
constexpr double no_room = -1;
constexpr int frames_between_movements = 4;

/// Every kind of block, the spikes well away from the first doors.
constexpr std::string_view full_row = "1345rt89qweyu1116111341rt89qweyu113456rt1177";

/// One real game, and a crowd that exists only in what the service tells it: `size` players in
/// the same world, and `elsewhere` who are logged in but in other worlds.
struct CrowdedWorld {
    explicit CrowdedWorld(int size, int elsewhere = 0) : strangers(size) {
        for (int row = 0; row < world_rows; ++row) {
            store_row(ada.game(), "home", row, row_from_text(full_row));
        }
        for (PlayerId id = first_stranger; id < first_stranger + strangers; ++id) {
            introduce(id, number_of(rm_world));
        }
        for (PlayerId id = first_far_stranger; id < first_far_stranger + elsewhere; ++id) {
            introduce(id, no_room);
        }
        scenario.settle();
        avatar_move(ada.game(), world_area.centre());
        ada.machine.canvas.recording = false;
        for (int warm_up = 0; warm_up < 600; ++warm_up) {
            move_strangers();
            ada.frame();
        }
    }

    void introduce(PlayerId id, double room) {
        const std::string name = "Player" + std::to_string(id);
        const std::pair<std::string_view, Value> variables[] = {
            {"room", room},           {"sprite_index", number_of(spr_player_move_left)},
            {"image_speed", 0.35},    {"image_xscale", 1},
            {"image_yscale", 1},      {"image_alpha", 1},
            {"image_angle", 0},       {"image_blend", white},
            {shared::username, name}, {shared::country, "FI"},
            {shared::color, white},   {shared::invisible, 0},
            {shared::holding, ""}};
        send(peer, ToClient::player_presence,
             {service::U8{std::uint8_t{0}}, Reference{id}, service::String{name}});
        for (const auto& [variable, value] : variables) {
            send(peer, ToClient::player_variable,
                 {Reference{id}, service::Record{variable, &value}});
        }
    }

    /// They walk along every row of the world, each telling of it fifteen times a second.
    void move_strangers() {
        for (int i = ++frame % frames_between_movements; i < strangers;
             i += frames_between_movements) {
            const double x = std::fmod(i * 53 + frame * 4, world_area.width());
            const double y = i % world_rows * cell_size;
            wire::Writer movement;
            const int code =
                wire::XServer_write4d(movement, {true, true, true, true}, {{x, y}, {4, 0}});
            send(peer, wire::id_after(ToClient::movement_first, code),
                 {Reference{first_stranger + i}, service::Bytes{movement.written()}});
        }
        scenario.service.tick();
    }

    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    service::Peer& peer = scenario.service.hub().players.front()->peer;
    int strangers;
    int frame = 0;
};

void measure_frames(benchmark::State& state, CrowdedWorld& world) {
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.move_strangers();
        state.ResumeTiming();
        const std::size_t before = allocation_count();
        world.ada.frame();
        allocations += allocation_count() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations); // Of all frames together.
    state.counters["players"] = shs_other_count(world.ada.game().client);
    state.counters["blocks"] =
        static_cast<double>(instances_of(world.ada.engine(), obj_block).size());
}

void world_frame(benchmark::State& state) {
    CrowdedWorld world(static_cast<int>(state.range(0)));
    measure_frames(state, world);
}
BENCHMARK(world_frame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The world of `world_frame/10`, while many more play in other worlds.
void world_frame_elsewhere(benchmark::State& state) {
    CrowdedWorld world(10, static_cast<int>(state.range(0)));
    measure_frames(state, world);
}
BENCHMARK(world_frame_elsewhere)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tolvane
