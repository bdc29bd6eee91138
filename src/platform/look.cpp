/*
 * Paints the pieces that the platform's boxes are built from, straight onto the canvas it is given
 * and with nothing kept between calls. Centred text is plain text moved left by half its width,
 * and a button is a stack of rounded shapes with its label on top, so the order of painting
 * matters.
 */
#include "platform/look.h"

#include "engine/assets.h"
#include "engine/engine.h"

namespace tolvane {

Font house_font(double pixels) {
    // Three quarters of the pixels: an em of 24 pixels gives a size of 18.
    return {.face = std::string(house_face), .size = pixels * 3 / 4, .bold = true};
}

void paint_text(Canvas& canvas, const Font& font, std::string_view line, Point at, Color color) {
    canvas.draw_text(
        font,
        {.text = line, .corner = at - Point{0, canvas.line_height(font) / 2}, .color = color});
}

void paint_centred(Canvas& canvas, const Font& font, std::string_view line, Point at, Color color) {
    paint_text(canvas, font, line, at - Point{canvas.text_width(font, line) / 2, 0}, color);
}

void paint_asset(Canvas& canvas, std::string_view path, const Rect& area, int frame, int frames) {
    const Sprite sprite{.svg = asset(path), .width = 1, .height = 1, .frames = frames};
    canvas.draw_sprite(sprite, {.frame = frame, .part = sprite.frame_area(), .target = area});
}

void paint_button(Canvas& canvas, const Rect& area, std::string_view label,
                  const palette::Shades& shades, ButtonState state) {
    constexpr double radius = 18, outline = 3, lip = 6;
    Rect outside = area;
    outside.top += state == ButtonState::pressed ? 4 : 0;
    const Rect inside = outside.grown(-outline);
    Rect face = inside;
    // For an area from 0 to 60, the inside runs from 3 to 57 and the face from 3 to 51, which
    // leaves 6 of dark lip. Pressed, the top sinks by 4 and the bottom stays: the face runs from 7
    // to 55, with 2 of lip.
    face.bottom = face.top + area.height() - 2 * outline - lip;

    canvas.fill_rounded(outside, radius, palette::ink, 1);
    canvas.fill_rounded(inside, radius - outline, shades.dark, 1);
    canvas.fill_rounded(face, radius - outline, shades.base, 1);
    if (state == ButtonState::hovered) {
        canvas.fill_rounded(face, radius - outline, shades.light, 0.4);
    }
    canvas.fill_rounded({face.left + 12, face.top + 4, face.right - 12, face.top + 9}, 2.5,
                        shades.light, 0.8);
    const Font font = house_font(25);
    // The dark copy lies two pixels below the white one and must come first, as its shadow.
    paint_centred(canvas, font, label, face.centre() + Point{0, 3}, shades.dark);
    paint_centred(canvas, font, label, face.centre() + Point{0, 1}, white);
}

void paint_veil(Canvas& canvas, double alpha) {
    using palette::ink;
    canvas.fill_rectangle(picture_area, {ink, ink, ink, ink}, alpha);
}

} // namespace tolvane
