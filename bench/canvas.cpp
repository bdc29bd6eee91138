// What the real canvas costs without a GPU: a world full of blocks, at rest and while zooming.
#include "engine/assets.h"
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

void canvas_full_world(benchmark::State& state, double zoom_per_frame) {
    Picture picture;
    int frame = 0;
    for (auto _ : state) {
        draw_full_world(picture.canvas(), 1200 - zoom_per_frame * (frame++ % 63));
    }
}
BENCHMARK_CAPTURE(canvas_full_world, at_rest, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(canvas_full_world, zooming, 14.08)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tolvane
