// What a long list costs the highscore window, on a canvas that rasterises nothing.
#include "core/client.h"
#include "support/headless_host.h"
#include "ui/slots.h"
#include "windows/windows.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace tolvane {
namespace {

constexpr std::int64_t list_id = 1;

/// A client that holds one highscore list, and has not shown it yet.
struct Scoreboard {
    HeadlessHost machine;
    Engine engine{machine.host()};
    Client client{engine, {}};
    Windows windows{client};

    explicit Scoreboard(std::int64_t rows) {
        machine.canvas.recording = false;
        shs_show_set_position(windows, 0, 0, room_edge, room_edge);
        HighscoreList& list = *client.highscores.lists.add(list_id, {list_id, "Best builders"});
        for (std::int64_t row = 0; row < rows; ++row) {
            list.entries.push_back(
                {"Player number " + std::to_string(row), static_cast<double>((rows - row) * 37)});
        }
    }

    void frame() {
        input_update(engine);
        XWindow_totalstep(windows);
        XWindow_totaldraw(windows);
    }

    ElementId scroll_box() const {
        return window_find(windows, wt_highscore, "highscores.container");
    }

    double scroll() const { return wle_get(windows.ui, scroll_box(), "scroll").real(); }

    /// The window starts below the room, and paints no row until its list has slid into view.
    bool shows_rows() const { return !machine.canvas.surfaces.empty(); }
};

double heap_megabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

/// From the call to the first frame with rows on the screen, the building of the window included.
void list_fill(benchmark::State& state) {
    std::optional<Scoreboard> board;
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
        malloc_trim(0); // So that each round pays for fresh pages, as a first showing does.
        board.emplace(state.range(0));
        const double heap_before = heap_megabytes();
        state.ResumeTiming();

        shs_show_highscore(board->windows, list_id);
        int frames = 0;
        for (; !board->shows_rows(); ++frames) {
            board->frame();
        }
        state.counters["frames"] = frames;
        state.counters["MB"] = heap_megabytes() - heap_before;
    }
}
BENCHMARK(list_fill)->Arg(10'000)->Unit(benchmark::kMillisecond);

/// The wheel turns in every frame, to and fro about the middle of the list.
void list_scroll(benchmark::State& state) {
    constexpr int frames_each_way = 20;
    Scoreboard board(state.range(0));
    shs_show_highscore(board.windows, list_id);
    board.machine.system.move_pointer(picture_area.centre());
    for (int frame = 0; frame < board.engine.room_speed; ++frame) {
        board.frame();
    }
    Ui& ui = board.windows.ui;
    wle_set(ui, board.scroll_box(), "scroll", ui.elements[board.scroll_box()].content_h / 2);

    double travel = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        const double before = board.scroll();
        board.machine.system.turn_wheel(frame++ / frames_each_way % 2 == 0 ? -1 : 1);
        board.frame();
        travel += std::abs(board.scroll() - before);
    }
    state.counters["pixels"] = {travel, benchmark::Counter::kAvgIterations};
}
BENCHMARK(list_scroll)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tolvane
