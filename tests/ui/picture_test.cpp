/*
 * Draws a dialog holding many kinds of element into a real picture, saves it, and samples pixels
 * to see that fills, gradients, borders and shadows land where they belong. The gallery markup
 * supplies the elements, and the quarters sprite makes each way of filling a tile recognisable by
 * colour. The steps build on each other: the sprite is added before the markup loads, the list is
 * filled and laid out before it is scrolled, and the sampling follows the last frame.
 */
#include "ui/ui_fixture.h"

#include <cmath>

namespace tolvane {
namespace {

// These repeat the fill colours of the sprite below, so the two must change together. White is
// kept for the disc.
constexpr Color red = rgb(220, 60, 50);
constexpr Color green = rgb(60, 170, 90);
constexpr Color blue = rgb(50, 100, 220);
constexpr Color yellow = rgb(240, 200, 60);

/// Four quarters, with a white disc in the middle.
constexpr std::string_view quarters = R"svg(
<svg xmlns="http://www.w3.org/2000/svg" width="320" height="320">
  <rect width="160" height="160" fill="#dc3c32"/><rect x="160" width="160" height="160" fill="#3caa5a"/>
  <rect y="160" width="160" height="160" fill="#3264dc"/><rect x="160" y="160" width="160" height="160" fill="#f0c83c"/>
  <circle cx="160" cy="160" r="40" fill="#ffffff"/>
</svg>)svg";

// Colours written with a dollar sign carry red in their lowest byte: background-1 of the corners
// style, $0000FF, is sampled as pure red. The tiles are 150 by 100, a different shape from the
// square sprite, so that stretching, cropping and scaling give different pictures. The named
// elements are the ones the test looks up; renaming one breaks its samples.
constexpr std::string_view gallery = R"(
<constants>
	@note:'A wrapped label breaks its text at blanks, and shrinks only when that is not enough to fit.';
</constants>
<styles>
	overlay: { background: 0; background-alpha: 0.5; }
	window: {
		width: preferred; preferred-width: 900; height: min; center: true;
		background-1: @c_background1; background-2: @c_background1;
		background-3: @c_background2; background-4: @c_background2;
		border-size: 1; border-color: @c_border;
		drop-shadow: 4; drop-shadow-intensity: 0.06; drop-shadow-spread: 12;
	}
	bar: {
		height: 52; width: max;
		background-1: @c_button1; background-2: @c_button1;
		background-3: @c_button2; background-4: @c_button2;
	}
	title: { font: @f_title; color: @c_text; width: max; height: max; }
	arrow: { width: 40; height: max; color: @c_text; arrow-length: 30; arrow-size: 14; }
	line: { height: min; margin: 10; }
	tile: { width: 150; height: 100; margin: 8; font: @f_text; }
	sprite: { background: 0; background-sprite: 0; }
	corners: { background-1: $0000FF; background-2: $00FF00; background-3: $FF0000; background-4: $FFFFFF; }
	entry: { width: max; height: 40; margin: 8; font: @f_text; background: $FFFFFF; border-size: 1; border-color: @c_border; }
	list: { width: max; height: 180; margin: 18; background: $FFFFFF; border-size: 1; border-color: @c_border; }
	row: { height: min; padding: 4; cell: { font: @f_text; } }
</styles>
<layout>
<canvas style[overlay]><canvas name[window] style[window]>
	<multielement style[bar]>
		<label style[title]>Every element</label>
		<arrow style[arrow] property[arrow-length=-30] /><arrow style[arrow] />
	</multielement>
	<multielement style[line]>
		<canvas name[stretch] style[tile, sprite] property[background-sprite-fill=stretch] />
		<canvas name[crop-center] style[tile, sprite] property[background-sprite-fill=crop-center] />
		<canvas name[crop] style[tile, sprite] property[background-sprite-fill=crop] />
		<canvas name[scale] style[tile, sprite] property[background-sprite-fill=scale] />
		<canvas name[corners] style[tile, corners] property[border-size=3, border-color=$800080] />
	</multielement>
	<multielement style[line]>
		<button style[tile, bar] property[width=150, height=100, drop-shadow=3, drop-shadow-intensity=0.08]>Button</button>
		<label style[tile] property[element-type=4]>Plain text that shrinks#on two lines</label>
		<label style[tile] property[text-wrapping=true, font=@f_small, width=300]>@note</label>
		<container name[spinner] style[tile] property[overlapping=true]>
			<label property[element-type=5, color=@c_good_color] />
			<label property[width=max, height=max, font=@f_small]>wait</label>
		</container>
	</multielement>
	<multielement style[line]>
		<textbox name[user] style[entry]>selected</textbox>
		<textbox style[entry] property[password=true]>secret</textbox>
		<textbox style[entry] property[tip-text=@txt_email] />
	</multielement>
	<scrollbox name[list] style[list] />
</canvas></canvas>
</layout>)";

struct PictureTest : UiPictureTest {
    /// The pixel at this distance from the element's top-left corner.
    Rect spot(std::string_view name, double x, double y) {
        // The corner is rounded because a centred or shared layout can put it between pixels, and
        // a square of 1 by 1 at whole coordinates covers exactly one pixel. Negative distances
        // reach outside the element, which is how borders are sampled.
        return Rect::sized(std::round(the(name).x1) + x, std::round(the(name).y1) + y, 1, 1);
    }
};

TEST_F(PictureTest, EveryElementFillAndLayer) {
    // The sprite style refers to its picture by the number 0, not by this name.
    engine.sprites.add({.name = "quarters", .svg = quarters, .width = 320, .height = 320});
    root = wle_load(ui, gallery);
    // A thousand rows make the list far longer than its 180 pixels, so the picture also shows a
    // list scrolled deep into its content.
    wle_replace_children(
        ui, root, id("list"),
        repeated(
            "<multielement style[row]><label style[row.cell]>A player</label>"
            "<label style[row.cell] property[horizontal-float=true]>1500</label></multielement>",
            1000));
    // The selection colour counted further down comes from this call.
    wle_textbox_select_all(ui, id("user"));
    frames(2);
    // Set after the rows have been laid out, since the scroll is kept within the length of the
    // content. One more frame then draws the new position.
    the("list").scrolling->scroll = 20'010;
    frames();
    picture.save("ui_gallery");

    // The points follow from the geometry. Stretching squashes the disc to 12.5 pixels above and
    // below the middle at y = 50, so y = 34 is still red. Both crops keep the sprite at full size:
    // crop-center puts the disc of radius 40 in the middle, so y = 15 is white, while crop shows
    // the top-left part, which is red throughout. Scaling covers the tile at 150 / 320, giving a
    // radius of 18.75, so y = 35 is white and y = 25 is red.
    const struct {
        std::string_view element;
        double x, y;
        Color color;
    } spots[] = {
        {"stretch", 5, 5, red},
        {"stretch", 145, 95, yellow},
        {"stretch", 72, 34, red},
        {"crop-center", 145, 5, green},
        {"crop-center", 72, 15, white},
        {"crop", 145, 95, red},
        {"scale", 5, 95, blue},
        {"scale", 72, 35, white},
        {"scale", 72, 25, red},
        {"corners", 0, 0, rgb(255, 0, 0)},
        {"corners", 149, 99, rgb(0, 0, 255)},
        {"corners", -3, 50, rgb(128, 0, 128)},
        {"window", -1, 50, 1469862},
        {"window", -100, 50, rgb(127, 127, 127)},
    };
    // The area is a single pixel, so a count of 1 means that it matches within a tolerance of 16.
    // At 100 pixels left of the window the half-transparent black overlay turns white into about
    // 127.
    for (const auto& [element, x, y, color] : spots) {
        EXPECT_EQ(picture.count(spot(element, x, y), color, 16), 1)
            << element << ' ' << x << ' ' << y;
    }
    // The overlay alone gives about 127 here, so a value below 110 needs the shadow on top of it.
    // The y is a row of the picture, not a distance from the window.
    EXPECT_LT(red_of(picture.pixel(the("window").x2 + 3, 400)), 110) << "the shadow";
    EXPECT_GT(picture.count(the("spinner").area(), rgb(0, 128, 0), 8), 800);
    EXPECT_GT(picture.count(the("user").area(), rgb(178, 178, 255), 8), 1000) << "the selection";
    // A negative growth trims two pixels from each side, which keeps the edge of the list out of
    // the count. The wide tolerance lets in the softened edges of the letters.
    EXPECT_GT(picture.count(the("list").area().grown(-2), black, 60), 500) << "the rows' text";
}

} // namespace
} // namespace tolvane
