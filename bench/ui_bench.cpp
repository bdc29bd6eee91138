// What a long list costs the layout engine: to fill, to scroll and to leave alone.
#include "engine/engine.h"
#include "support/headless_host.h"
#include "ui/document.h"
#include "ui/drawing.h"
#include "ui/tree.h"
#include "ui/ui.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace tolvane {
namespace {

constexpr std::string_view list_document = R"(
<constants></constants>
<styles>
	window: { width: 640; height: 500; center: true; background: @c_background1; border-size: 1; drop-shadow: 2; }
	list: { width: max; height: max; row: { height: min; name: { font: @f_text; } score: { font: @f_text; horizontal-float: true; } } }
</styles>
<layout><canvas><canvas style[window]><scrollbox name[list] style[list] /></canvas></canvas></layout>)";

std::string rows_markup(std::int64_t rows) {
    std::string markup;
    for (std::int64_t row = 0; row < rows; ++row) {
        markup += "<multielement style[list.row]><label style[list.row.name]>Player number " +
                  std::to_string(row) + "</label><label style[list.row.score]>" +
                  std::to_string(row * 37) + "</label></multielement>";
    }
    return markup;
}

/// A list window on a canvas that rasterises nothing.
struct ListWindow {
    HeadlessHost machine;
    Engine engine{machine.host()};
    Ui ui = wle_init(engine);
    ElementId root = wle_load(ui, list_document);
    ElementId list = wle_find(ui, root, "list");

    /// The first frame lays the rows out, and the second shows them.
    explicit ListWindow(std::string_view rows) {
        machine.canvas.recording = false;
        wle_replace_children(ui, root, list, rows);
        frame();
        frame();
    }

    void frame() {
        input_update(engine);
        wle_tick(ui, root, picture_area);
        while (!wle_event_empty(ui)) {
            wle_event_dequeue(ui);
        }
        wle_draw(ui, root, 1, true);
    }
};

double heap_megabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

void ui_list_first_drawn(benchmark::State& state) {
    const std::string rows = rows_markup(state.range(0));
    for (auto _ : state) {
        const double before = heap_megabytes();
        auto window = std::make_unique<ListWindow>(rows);
        state.PauseTiming();
        state.counters["MB"] = heap_megabytes() - before;
        window.reset();
        malloc_trim(0); // So that each round pays for fresh pages, as a first showing does.
        state.ResumeTiming();
    }
}
BENCHMARK(ui_list_first_drawn)->Arg(10'000)->Unit(benchmark::kMillisecond);

void ui_list_scrolling_frame(benchmark::State& state) {
    ListWindow window(rows_markup(state.range(0)));
    Element& list = window.ui.elements[window.list];
    for (auto _ : state) {
        if (list.scrolling->momentum == 0) {
            list.scrolling->scroll = 0; // It has met the end.
        }
        list.scrolling->momentum = -24;
        window.frame();
    }
}
BENCHMARK(ui_list_scrolling_frame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void ui_list_idle_frame(benchmark::State& state) {
    ListWindow window(rows_markup(state.range(0)));
    for (auto _ : state) {
        window.frame();
    }
}
BENCHMARK(ui_list_idle_frame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

/// A window is laid out in every frame in which it slides or fades.
void ui_list_sliding_frame(benchmark::State& state) {
    ListWindow window(rows_markup(state.range(0)));
    for (auto _ : state) {
        window.ui.elements[window.root].content_changed = true;
        window.frame();
    }
}
BENCHMARK(ui_list_sliding_frame)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvane
