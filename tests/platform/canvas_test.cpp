/*
 * Paints with the real canvas into pictures held by the test and counts their pixels, so that
 * shapes, sprites, text and surfaces are judged by what ends up on screen. Drawing happens between
 * begin_frame and end_frame, which the fixture's frame() wraps, and the picture is read
 * afterwards. Coordinates belong to an area of 1408 by 768 that is fitted to the window. Some
 * tests also read counters of rasters made or pictures painted, because pixels alone cannot show
 * that work was saved.
 */
#include "platform/look.h"
#include "platform/loopback.h"
#include "platform/sdl_canvas.h"
#include "support/picture/picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

constexpr Color red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255);

/// Frame 0 is red with a blue top-right quarter; frame 1 is green.
const Sprite tiles{.svg = R"(<?xml version="1.0"?><svg width="64" height="32" fill="#0f0">
    <rect width="32" height="32" fill="#f00"/><rect x="16" width="16" height="16" fill="#00f"/>
    <rect x="32" width="32" height="32"/></svg>)",
                   .width = 32,
                   .height = 32,
                   .frames = 2};
// The circle spans 6 of the 8 units, so an eighth on each side stays clear: drawn 100 wide, its
// colour begins 12.5 in.
const Sprite ball{.svg =
                      R"(<svg viewBox="0 0 8 8"><circle cx="4" cy="4" r="3" fill="#fff"/></svg>)",
                  .width = 32,
                  .height = 32};

// The part comes from tiles even when ball is drawn, which works because both have frames of 32 by
// 32.
SpriteQuad whole(const Rect& target, int frame = 0) {
    return {.frame = frame, .part = tiles.frame_area(), .target = target};
}

Corners plain(Color color) {
    return {color, color, color, color};
}

struct RealCanvas : testing::Test {
    Picture picture;
    Canvas& canvas = picture.canvas();
    const Font font = house_font(24);

    void frame(auto draw, Color background = black) {
        canvas.begin_frame(background);
        draw();
        canvas.end_frame();
    }

    bool near(int x, int y, Color color, int tolerance = 4) const {
        return picture.count(Rect::sized(x, y, 1, 1), color, tolerance) == 1;
    }

    // Counts whatever is not black, so it is of use only over a black background and for areas
    // with whole-numbered sides.
    int inked(const Rect& area) const {
        return static_cast<int>(area.width() * area.height()) - picture.count(area, black);
    }
};

TEST_F(RealCanvas, DrawsShapesAndGradients) {
    frame([&] {
        canvas.fill_rectangle({10, 10, 30, 20}, plain(red), 1);
        canvas.fill_rectangle({40, 10, 60, 20}, plain(white), 0.5);
        canvas.fill_rectangle({100, 0, 300, 200}, {red, green, blue, white}, 1);
        canvas.fill_rectangle({300, -200, 400, 200}, {red, red, blue, blue}, 1);
        canvas.fill_rounded({500, 0, 600, 100}, 50, white, 1);
        canvas.fill_rounded({600, 0, 800, 100}, 20, white, 0.5);
        canvas.fill_triangle({Point{800, 0}, {900, 0}, {800, 100}}, green, 1);
        canvas.draw_line({10, 50}, {60, 50}, blue, 1);
        canvas.draw_line({10, 100}, {60, 150}, white, 1);
    });
    picture.save("canvas_shapes");
    EXPECT_EQ(picture.count({0, 0, 40, 40}, red), 200);
    EXPECT_TRUE(near(50, 15, rgb(128, 128, 128)));
    EXPECT_TRUE(near(100, 0, red) && near(299, 0, green));
    EXPECT_TRUE(near(299, 199, blue) && near(100, 199, white));
    // The centre must be the mean of all four corners: red and white give 510 of red, a quarter of
    // which is about 128, and the same holds for green and blue. Two triangles shaded on their own
    // would show the mean of just two corners here.
    EXPECT_TRUE(near(200, 100, rgb(128, 128, 128)));
    // The shape starts 200 above the picture, so its top visible row is already halfway from red
    // to blue.
    EXPECT_TRUE(near(350, 0, rgb(128, 0, 128)) && near(350, 199, blue));
    // With a radius of half its side the square becomes a circle of 3.1416 * 50 * 50 = 7854
    // pixels; the tolerance of 127 counts an edge pixel once it is at least about half covered.
    EXPECT_NEAR(picture.count({500, 0, 600, 100}, white, 127), 7854, 30);
    EXPECT_GT(inked({500, 0, 600, 100}) - picture.count({500, 0, 600, 100}, white, 4), 200)
        << "the circle's edge should be smooth";
    // Seven in from each side lies wholly within the rounded corners, as 13 * 1.414 = 18.4 is less
    // than the radius of 20. An even grey shows that no pixel was covered twice, which would make
    // it brighter.
    EXPECT_EQ(picture.count({607, 7, 793, 93}, rgb(128, 128, 128), 4), 186 * 86);
    EXPECT_TRUE(near(810, 10, green) && near(890, 90, black));
    EXPECT_EQ(picture.count({0, 40, 100, 60}, blue), 50);
    EXPECT_TRUE(near(35, 125, white) && near(38, 125, black) && near(32, 125, black));
}

TEST_F(RealCanvas, DrawsSpritesFlippedTurnedTintedAndInPart) {
    Sprite mirrored = tiles;
    mirrored.mirrored = true;
    frame([&] {
        canvas.draw_sprite(tiles, whole({0, 0, 100, 100}));
        canvas.draw_sprite(tiles, whole({100, 0, 200, 100}, 1));
        // A target whose right is less than its left flips the sprite sideways; the next one, with
        // its bottom above its top, turns it upside down.
        canvas.draw_sprite(tiles, whole({300, 0, 200, 100}));
        canvas.draw_sprite(tiles, whole({300, 100, 400, 0}));
        canvas.draw_sprite(mirrored, whole({400, 0, 500, 100}));
        canvas.draw_sprite(tiles, {.part = {16, 0, 32, 32}, .target = {500, 0, 600, 100}});
        SpriteQuad turned = whole({600, 100, 700, 200});
        turned.angle = 90;
        turned.pivot = {600, 100};
        canvas.draw_sprite(tiles, turned);
        SpriteQuad tinted = whole({700, 0, 800, 100});
        tinted.tint = green;
        tinted.alpha = 0.5;
        canvas.draw_sprite(ball, tinted);
    });
    picture.save("canvas_sprites");
    // Where the blue top-right quarter ends up: in place, flipped sideways, flipped upside down,
    // mirrored, and turned. A turn of 90 is anticlockwise about the pivot, which carries the
    // quarter from x 650 and y 100 to x 600 and y 0.
    for (const Point corner : {Point{50, 0}, {200, 0}, {350, 50}, {400, 0}, {600, 0}}) {
        EXPECT_EQ(picture.count(Rect::sized(corner.x, corner.y, 50, 50), blue, 4), 2500)
            << corner.x;
    }
    EXPECT_EQ(picture.count({100, 0, 200, 100}, green, 2), 10'000);
    EXPECT_TRUE(near(505, 25, blue) && near(595, 25, blue) && near(505, 75, red));
    EXPECT_TRUE(near(750, 50, rgb(0, 128, 0)) && near(702, 2, black));
}

TEST_F(RealCanvas, BlocksShowNoSeamsAndAreSeldomRasterisedWhileZooming) {
    // Zooms through 63 widths, with a corner that puts the edges of the cells between pixels. All
    // the cells are plain green, so a gap between two of them would show as missing pixels, and a
    // cell drawn outside the port as extra ones.
    for (double width = 320; width < 1200; width += 14.08) {
        frame([&] {
            canvas.set_view(Rect::sized(width / 7, 3.3, width, width / 2), {0, 0, 352, 192});
            for (int cell = 0; cell < 44 * 22; ++cell) {
                canvas.draw_sprite(tiles,
                                   whole(Rect::sized(cell % 44 * 32, cell / 44 * 32, 32, 32), 1));
            }
        });
        ASSERT_EQ(picture.count({0, 0, 360, 200}, green, 2), 352 * 192) << width;
    }
    EXPECT_LT(picture.sdl_canvas().sprite_cache().rasters_made(), 20);
}

TEST_F(RealCanvas, ASpriteTurnsSharpOnceItsSizeHasSettled) {
    for (const double side : {100, 120, 600}) {
        EXPECT_TRUE(eventually([&] {
            frame([&] { canvas.draw_sprite(tiles, whole({0, 0, side, side})); });
            // One row of pixels across the red and blue halves. While the sprite is stretched from
            // another size, the pixels where they meet are a mixture and match neither colour.
            const Rect row{0, 10, side, 11};
            return picture.count(row, red, 2) + picture.count(row, blue, 2) == side;
        })) << side;
    }
    // One raster for each of the three sides, however many frames the waiting took.
    EXPECT_EQ(picture.sdl_canvas().sprite_cache().rasters_made(), 3);
}

TEST(RasterCache, DropsWhatWasNotUsedLatelyOnlyWhenTrimmed) {
    RasterCache<int> cache(100'000);
    const auto kept = [&] {
        int count = 0;
        cache.each_key(0, 100, [&](int) { ++count; });
        return count;
    };
    // Each entry has an area of 10,000, so these twenty come to twice the limit and must still all
    // be there, as nothing has called trim yet.
    for (int key = 0; key < 20; ++key) {
        cache.add(key, {.ink = {0, 0, 100, 100}});
    }
    EXPECT_EQ(kept(), 20) << "what a picture is painted with must last until it is finished";
    for (int key = 20; key < 100; ++key) {
        cache.add(key, {.ink = {0, 0, 100, 100}});
        // Looking up key 0 in each round keeps it in use, so it outlasts newer entries that nobody
        // asks for.
        ASSERT_TRUE(cache.find(0));
        cache.trim();
    }
    EXPECT_LE(kept(), 10);
    EXPECT_TRUE(cache.find(99));
    EXPECT_FALSE(cache.trim());
}

TEST_F(RealCanvas, TextFillsItsMeasuresInAnyWindow) {
    constexpr std::string_view text = "Hjalmar ☃ Привет H";
    const double width = canvas.text_width(font, text);
    for (const double scale : {0.5, 1.0, 1.5}) {
        Picture window(static_cast<int>(1408 * scale), static_cast<int>(768 * scale));
        EXPECT_EQ(window.canvas().text_width(font, text), width);
        window.canvas().begin_frame(white);
        window.canvas().draw_text(font,
                                  {.text = text, .corner = {20, 20}, .xscale = 2, .yscale = 2});
        window.canvas().end_frame();
        window.save("canvas_text_" + std::to_string(static_cast<int>(scale * 100)));

        const auto ink = [&](const Rect& area) {
            return window.count(
                {area.left * scale, area.top * scale, area.right * scale, area.bottom * scale},
                black, 100);
        };
        const Rect box = Rect::sized(20, 20, 2 * width, 2 * canvas.line_height(font));
        // Growing the box finds no more ink, so the text stays within its measures; the two checks
        // after this show that it also reaches both ends.
        EXPECT_EQ(ink(box), ink(box.grown(20)));
        EXPECT_GT(ink({box.left, box.top, box.left + 10, box.bottom}), 0);
        EXPECT_GT(ink({box.right - 10, box.top, box.right, box.bottom}), 0);
    }
}

TEST_F(RealCanvas, FontsFallBackAndKeepToTheirRange) {
    const auto width = [&](std::string_view text) { return canvas.text_width(font, text); };
    // Widths simply add up, with no kerning between A and V.
    EXPECT_DOUBLE_EQ(width("AVA"), 2 * width("A") + width("V"));
    EXPECT_NE(width("Ж"), width("г")) << "neither is in the house face";
    EXPECT_EQ(width("\U0010FFFD"), width("\xff"));
    EXPECT_GT(width("\xff"), 0);

    Font digits = font;
    digits.first_character = '0';
    digits.last_character = '9';
    EXPECT_EQ(canvas.text_width(digits, "a1 b"), width("1"));
    EXPECT_GT(canvas.line_height({.face = "No Such Face", .italic = true}), 0);
    frame([&] { canvas.draw_text(digits, {.text = "abc", .color = white}); });
    EXPECT_EQ(inked({0, 0, 100, 40}), 0);
}

TEST_F(RealCanvas, WhiteOnWhiteLeavesNoDarkFringe) {
    const SurfaceId surface = canvas.create_surface(200, 100);
    canvas.set_target(surface);
    canvas.draw_text(font, {.text = "Fringe", .color = white});
    canvas.draw_sprite(ball, whole({100, 0, 170, 70}));
    canvas.set_target(SurfaceId::none);
    const auto draw = [&] {
        canvas.draw_surface(surface, {0, 0, 200, 100}, {0, 0}, 1);
        canvas.draw_sprite(ball, whole({200, 0, 290, 90}));
    };
    frame(draw);
    // On black the text must really be there, or the check on white below would pass for an empty
    // surface.
    EXPECT_GT(picture.count({0, 0, 100, 40}, white, 8), 100);
    frame(draw, white);
    EXPECT_EQ(picture.count({0, 0, 300, 100}, white, 8), 300 * 100);
}

TEST_F(RealCanvas, SurfacesKeepTheirPictureAndLeaveTheViewAlone) {
    const SurfaceId surface = canvas.create_surface(100, 200);
    frame([&] {
        canvas.set_view({1000, 0, 1400, 100}, {0, 0, 400, 100});
        canvas.set_target(surface);
        // While a surface is the target, coordinates are its own and the view's offset of 1000
        // does not apply.
        canvas.fill_rectangle({0, 0, 100, 200}, plain(green), 1);
        canvas.clear_target();
        canvas.fill_rectangle({0, 150, 50, 200}, plain(red), 1);
        canvas.set_target(SurfaceId::none);
        // The part starts 10 above the red square, which therefore lands 10 down, at 10 to 60. It
        // also reaches 100 past the surface's bottom, and that stretch must add nothing.
        canvas.draw_surface(surface, {0, 140, 100, 300}, {1010, 0}, 1);
        canvas.draw_surface(surface, {0, 150, 100, 200}, {1200, 0}, 0.5);
        // Cut off at the edge of the view's port, which leaves 10 by 10 pixels.
        canvas.fill_rectangle({1390, 90, 1500, 200}, plain(blue), 1);
    });
    picture.save("canvas_surface");
    EXPECT_EQ(picture.count({10, 10, 60, 60}, red, 2), 2500);
    EXPECT_TRUE(near(210, 10, rgb(128, 0, 0)));
    EXPECT_EQ(inked({0, 0, 500, 200}), 2500 + 2500 + 100);

    picture.sdl_canvas().forget_textures();
    EXPECT_FALSE(canvas.surface_exists(surface));
    // Drawing to a lost surface must not spill into the picture instead.
    frame([&] {
        canvas.set_target(surface);
        canvas.fill_rectangle({0, 0, 100, 100}, plain(red), 1);
        canvas.clear_target();
    });
    EXPECT_EQ(inked({0, 0, 100, 100}), 0);
    canvas.free_surface(surface);
    EXPECT_EQ(canvas.create_surface(0, 10), SurfaceId::none);
    EXPECT_EQ(canvas.create_surface(1 << 30, 1 << 30), SurfaceId::none);
}

/// What a frame draws: a still scene, and the changes that a frame may bring to it.
struct Scene {
    std::string clock = "12:00";
    bool with_triangle = true;
    bool with_line = false;
    bool repaint_surface_after_copy = false;
};

void draw_scene(Canvas& canvas, SurfaceId surface, const Scene& scene, const Font& font) {
    const auto paint_surface = [&](Color ink) {
        canvas.set_target(surface);
        canvas.clear_target();
        canvas.fill_rectangle({0, 0, 100, 50}, plain(ink), 1);
        canvas.set_target(SurfaceId::none);
    };
    canvas.fill_rectangle({0, 0, 1408, 768}, {red, green, blue, white}, 1);
    canvas.fill_rounded({100, 100, 300, 200}, 30, white, 0.5);
    canvas.draw_sprite(tiles, whole({400, 100, 500, 200}));
    canvas.draw_text(font, {.text = scene.clock, .corner = {600, 100}});
    canvas.draw_surface(surface, {0, 0, 100, 50}, {800, 100}, 1);
    // The copy above keeps what the surface held before this. When the same scene is drawn again,
    // the copy shows the green, so the picture must be painted although the calls are the same.
    if (scene.repaint_surface_after_copy) {
        paint_surface(green);
    }
    if (scene.with_triangle) {
        canvas.fill_triangle({Point{900, 100}, {1000, 100}, {900, 200}}, green, 1);
    }
    if (scene.with_line) {
        canvas.draw_line({900, 300}, {1000, 400}, white, 1);
    }
}

TEST_F(RealCanvas, AStillPictureIsShownAgainAndAnyChangeIsPaintedAtOnce) {
    Picture full;
    // Paints each frame in full and so serves as the reference for the canvas that may skip.
    full.sdl_canvas().paint_every_frame(true);
    const SurfaceId surface = canvas.create_surface(100, 50);
    // Both canvases draw with this one id, so they must have given out the same.
    ASSERT_EQ(full.canvas().create_surface(100, 50), surface);
    const auto paint_surface = [&](Color ink) {
        for (Canvas* each : {&canvas, &full.canvas()}) {
            each->set_target(surface);
            each->fill_rectangle({0, 0, 100, 50}, plain(ink), 1);
            each->set_target(SurfaceId::none);
        }
    };
    paint_surface(red);

    struct Step {
        const char* what;
        Scene scene;
        bool painted;
        std::function<void()> before = [] {};
    };
    const Step steps[] = {
        {"the first", {}, true},
        {"the same", {}, false},
        {"the same again", {}, false},
        {"a text changed", {.clock = "12:01"}, true},
        {"still", {.clock = "12:01"}, false},
        {"the last shape gone", {.clock = "12:01", .with_triangle = false}, true},
        {"a shape more", {.clock = "12:01", .with_triangle = false, .with_line = true}, true},
        {"back to the first", {}, true},
        {"a surface painted anew", {}, true, [&] { paint_surface(blue); }},
        {"still", {}, false},
        {"a surface painted after its copy", {.repaint_surface_after_copy = true}, true},
        {"and so again", {.repaint_surface_after_copy = true}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        // Read after the step's own preparation, so that the difference covers just the frame.
        const int painted = picture.sdl_canvas().pictures_painted();
        for (Canvas* each : {&canvas, &full.canvas()}) {
            each->begin_frame(black);
            draw_scene(*each, surface, step.scene, font);
            each->end_frame();
        }
        EXPECT_EQ(picture.sdl_canvas().pictures_painted() - painted, step.painted ? 1 : 0);
        EXPECT_TRUE(picture.same_pixels(full));
    }
    picture.save("canvas_still");
}

TEST_F(RealCanvas, DrawsNothingForAbsurdNumbers) {
    const SurfaceId surface = canvas.create_surface(10, 10);
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e12}) {
        frame([&] {
            const Rect area{0, 0, bad, 100};
            canvas.fill_rectangle(area, plain(red), 1);
            canvas.fill_rounded(area, bad, red, bad);
            canvas.fill_triangle({Point{0, 0}, {bad, 0}, {0, 100}}, red, 1);
            canvas.draw_line({0, 0}, {bad, 50}, red, 1);
            canvas.draw_sprite(tiles, whole(area));
            // With an alpha of 0 this shows nothing for any part; what matters is that the absurd
            // part is survived.
            canvas.draw_sprite(tiles, {.part = area, .target = {0, 0, 50, 50}, .alpha = 0});
            canvas.draw_text(font, {.text = "x", .corner = {bad, 0}, .color = red});
            canvas.draw_text(font, {.text = "x", .xscale = bad, .color = red});
            canvas.draw_surface(surface, area, {bad, 0}, bad);
            // Comes last because it governs what is drawn after it: with such a view even an
            // ordinary rectangle must leave no mark.
            canvas.set_view(area, {0, 0, bad, bad});
            canvas.fill_rectangle({0, 0, 50, 50}, plain(red), 1);
        });
        EXPECT_EQ(inked({0, 0, 200, 200}), 0) << bad;
    }
}

TEST(RealCanvasInAWindow, KeepsThePicturesProportions) {
    // Half of 1408 fits the width, which makes the picture 704 by 384 and leaves 216 rows, 108
    // above and 108 below. These stay black, not the red of the frame's background.
    Picture tall(704, 600);
    tall.canvas().begin_frame(red);
    // Just 8 by 8 of this lies inside the picture, which is 4 by 4 pixels at half size.
    tall.canvas().fill_rectangle({1400, 760, 2000, 2000}, plain(green), 1);
    tall.canvas().end_frame();
    EXPECT_EQ(tall.count({0, 108, 704, 492}, red), 704 * 384 - 16);
    EXPECT_EQ(tall.count({700, 488, 704, 492}, green), 16);
    EXPECT_EQ(tall.count({0, 0, 704, 600}, black), 704 * 216);
}

} // namespace
} // namespace tolvane
