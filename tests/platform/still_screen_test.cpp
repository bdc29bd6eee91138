// The whole game on the real canvas, beside a canvas that paints every frame in full: a screen
// that is shown again must look as if it had been painted, and one that changes must change.
#include "game/ids.h"
#include "platform/sdl_canvas.h"
#include "support/picture/picture.h"
#include "support/scenario/scenario.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

/// Hands everything to two canvases, and compares what they show at the end of each frame.
class TwinCanvas final : public Canvas {
public:
    TwinCanvas() { full.sdl_canvas().paint_every_frame(true); }

    int painted() { return held.sdl_canvas().pictures_painted(); }
    /// Frames that did not look as they would have, painted in full, of those compared.
    int differing = 0;
    int frames = 0;

    void begin_frame(Color background) override {
        both([&](Canvas& canvas) { canvas.begin_frame(background); });
    }
    void end_frame() override {
        both([&](Canvas& canvas) { canvas.end_frame(); });
        // A large sprite is rasterised on another thread, and arrives in either twin when it
        // is ready; until it has arrived in both, they may differ.
        if (held.sdl_canvas().sprite_cache().rasters_made() ==
            full.sdl_canvas().sprite_cache().rasters_made()) {
            ++frames;
            differing += !held.same_pixels(full);
        }
    }
    void set_view(const Rect& area, const Rect& port) override {
        both([&](Canvas& canvas) { canvas.set_view(area, port); });
    }
    void fill_rectangle(const Rect& area, const Corners& colors, double alpha) override {
        both([&](Canvas& canvas) { canvas.fill_rectangle(area, colors, alpha); });
    }
    void fill_rounded(const Rect& area, double radius, Color color, double alpha) override {
        both([&](Canvas& canvas) { canvas.fill_rounded(area, radius, color, alpha); });
    }
    void fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) override {
        both([&](Canvas& canvas) { canvas.fill_triangle(points, color, alpha); });
    }
    void draw_line(Point from, Point to, Color color, double alpha) override {
        both([&](Canvas& canvas) { canvas.draw_line(from, to, color, alpha); });
    }
    void draw_sprite(const Sprite& sprite, const SpriteQuad& quad) override {
        both([&](Canvas& canvas) { canvas.draw_sprite(sprite, quad); });
    }
    void draw_text(const Font& font, const TextRun& run) override {
        both([&](Canvas& canvas) { canvas.draw_text(font, run); });
    }
    double text_width(const Font& font, std::string_view text) override {
        return held.canvas().text_width(font, text);
    }
    double line_height(const Font& font) override { return held.canvas().line_height(font); }
    SurfaceId create_surface(int width, int height) override {
        const SurfaceId surface = held.canvas().create_surface(width, height);
        if (full.canvas().create_surface(width, height) != surface) {
            throw std::logic_error("the twins number their surfaces alike");
        }
        return surface;
    }
    void free_surface(SurfaceId surface) override {
        both([&](Canvas& canvas) { canvas.free_surface(surface); });
    }
    bool surface_exists(SurfaceId surface) override {
        return held.canvas().surface_exists(surface);
    }
    void set_target(SurfaceId surface) override {
        both([&](Canvas& canvas) { canvas.set_target(surface); });
    }
    void clear_target() override {
        both([&](Canvas& canvas) { canvas.clear_target(); });
    }
    void draw_surface(SurfaceId surface, const Rect& part, Point corner, double alpha) override {
        both([&](Canvas& canvas) { canvas.draw_surface(surface, part, corner, alpha); });
    }

private:
    void both(auto call) {
        call(held.canvas());
        call(full.canvas());
    }

    Picture held;
    Picture full;
};

struct StillScreen : testing::Test {
    StillScreen() { player.canvas = &twin; }

    /// Runs `frames`, and tells how many of them were painted.
    int painted_in(int frames) {
        const int before = twin.painted();
        scenario.run(frames);
        return twin.painted() - before;
    }

    TwinCanvas twin;
    Scenario scenario;
    Actor& player = scenario.add_actor();
};

TEST_F(StillScreen, IsShownAgainAndStillAnswersAtOnce) {
    player.launch_to_login();
    scenario.run(60);
    EXPECT_EQ(painted_in(120), 0) << "nothing moves on the login screen";

    // The button under the pointer rises in the very next frame, and then rests again.
    const Instance& button = *instance_first(player.engine(), obj_button_login);
    const Point middle = instance_bounds(player.engine(), button).value().centre();
    player.machine.system.move_pointer(player.on_screen(middle));
    EXPECT_EQ(painted_in(1), 1);
    EXPECT_EQ(painted_in(30), 0);
    player.machine.system.move_pointer({1, 1});
    EXPECT_EQ(painted_in(1), 1);

    player.try_register("Maple");
    player.log_in("Maple");
    player.enter_world("meadow");
    player.machine.system.key_down(Key::right);
    EXPECT_EQ(painted_in(30), 30) << "the avatar walks";
    player.machine.system.key_up(Key::right);
    player.say("Hello");
    scenario.run(60);

    EXPECT_GT(twin.frames, 300);
    EXPECT_EQ(twin.differing, 0);
}

} // namespace
} // namespace tolvane
