// How the platform's own boxes look: the game's palette, its face, and a button.
#pragma once

#include "engine/canvas.h"

namespace tolvane {

namespace palette {

constexpr Color ink = rgb(0x14, 0x1a, 0x3c);
constexpr Color navy = rgb(0x2b, 0x3a, 0x7e);
constexpr Color cream = rgb(0xff, 0xf6, 0xe0);
constexpr Color parchment = rgb(0xf0, 0xd9, 0xa8);

struct Shades {
    Color light, base, dark;
};

constexpr Shades sky{rgb(0x9f, 0xe3, 0xff), rgb(0x3f, 0xa9, 0xf5), rgb(0x22, 0x72, 0xcc)};
constexpr Shades leaf{rgb(0xa5, 0xe8, 0x5a), rgb(0x4c, 0xb9, 0x44), rgb(0x2a, 0x84, 0x40)};
constexpr Shades sun{rgb(0xff, 0xe9, 0x8a), rgb(0xff, 0xc5, 0x31), rgb(0xe0, 0x8a, 0x1e)};
constexpr Shades coral{rgb(0xff, 0x9c, 0x8a), rgb(0xf2, 0x55, 0x5a), rgb(0xb8, 0x32, 0x4b)};
constexpr Shades stone{rgb(0xc5, 0xce, 0xdd), rgb(0x97, 0xa3, 0xba), rgb(0x65, 0x70, 0x8c)};

} // namespace palette

enum class ButtonState { resting, hovered, pressed };

/// The house face in bold, with an em of this many pixels.
Font house_font(double pixels);

/// `line`, starting at the x of `at` and centred on its y.
void paint_text(Canvas& canvas, const Font& font, std::string_view line, Point at, Color color);

/// The same, centred on both.
void paint_centred(Canvas& canvas, const Font& font, std::string_view line, Point at, Color color);

/// One of the frames of the picture `path` of the assets, stretched over `area`.
void paint_asset(Canvas& canvas, std::string_view path, const Rect& area, int frame = 0,
                 int frames = 1);

void paint_button(Canvas& canvas, const Rect& area, std::string_view label,
                  const palette::Shades& shades, ButtonState state);

/// Darkens the whole picture.
void paint_veil(Canvas& canvas, double alpha);

} // namespace tolvane
