// What the real canvas costs without a GPU: a world full of blocks, at rest and while zooming.
// At rest the picture is shown again; `painted` paints it anew all the same.
#include "engine/assets.h"
#include "platform/sdl_canvas.h"
#include "support/allocations.h"
#include "support/picture/picture.h"

#include <benchmark/benchmark.h>

namespace tolvane {
namespace {

void draw_full_world(Canvas& canvas, double view_width) {
    const Sprite sky{.svg = asset("sprites/spr_background_day.svg"), .width = 1408, .height = 704};
    const Sprite stone{.svg = asset("sprites/spr_block_3.svg"), .width = 32, .height = 32};
    canvas.begin_frame(black);
    canvas.set_view({0, 0, view_width, view_width / 2}, picture_area);
    canvas.draw_sprite(sky, {.part = sky.frame_area(), .target = sky.frame_area()});
    for (double y = 0; y < sky.height; y += stone.height) {
        for (double x = 0; x < sky.width; x += stone.width) {
            const Rect cell = stone.frame_area();
            canvas.draw_sprite(stone, {.part = cell, .target = cell.moved({x, y})});
        }
    }
    canvas.end_frame();
}

void canvas_full_world(benchmark::State& state, double zoom_per_frame, bool paint_every_frame) {
    Picture picture;
    picture.sdl_canvas().paint_every_frame(paint_every_frame);
    int frame = 0;
    // Both of the pictures that take turns are made first.
    for (; frame < 2; ++frame) {
        draw_full_world(picture.canvas(), 1200);
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocation_count();
        draw_full_world(picture.canvas(), 1200 - zoom_per_frame * (frame++ % 63));
        allocations += allocation_count() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations); // Of all frames together.
}
BENCHMARK_CAPTURE(canvas_full_world, at_rest, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(canvas_full_world, painted, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(canvas_full_world, zooming, 14.08, false)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvane
