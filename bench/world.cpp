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
constexpr int frames_between_movements = 4;

/// Every kind of block, the spikes well away from the first doors.
constexpr std::string_view full_row = "1345rt89qweyu1116111341rt89qweyu113456rt1177";

/// One real game, and a crowd that exists only in what the service tells it.
struct CrowdedWorld {
    explicit CrowdedWorld(int size) : strangers(size) {
        for (int row = 0; row < world_rows; ++row) {
            store_row(ada.game(), "home", row, row_from_text(full_row));
        }
        for (PlayerId id = first_stranger; id < first_stranger + strangers; ++id) {
            introduce(id);
        }
        scenario.settle();
        avatar_move(ada.game(), world_area.centre());
        ada.machine.canvas.recording = false;
        for (int warm_up = 0; warm_up < 600; ++warm_up) {
            move_strangers();
            ada.frame();
        }
    }

    void introduce(PlayerId id) {
        const std::string name = "Player" + std::to_string(id);
        const std::pair<std::string_view, Value> variables[] = {
            {"room", number_of(rm_world)},
            {"sprite_index", number_of(spr_player_move_left)},
            {"image_speed", 0.35},
            {"image_xscale", 1},
            {"image_yscale", 1},
            {"image_alpha", 1},
            {"image_angle", 0},
            {"image_blend", white},
            {shared::username, name},
            {shared::country, "FI"},
            {shared::color, white},
            {shared::invisible, 0},
            {shared::holding, ""}};
        send(peer, ToClient::player_presence, {std::uint8_t{0}, Reference{id}, name});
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
                 {Reference{first_stranger + i}, movement.written()});
        }
        scenario.service.tick();
    }

    Scenario scenario;
    Actor& ada = scenario.join_world("Ada", "home");
    service::Peer& peer = scenario.service.hub().players.front()->peer;
    int strangers;
    int frame = 0;
};

void world_frame(benchmark::State& state) {
    CrowdedWorld world(static_cast<int>(state.range(0)));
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
BENCHMARK(world_frame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tolvane
