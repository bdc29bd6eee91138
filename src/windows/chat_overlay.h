// The chat overlay: a see-through box with the newest lines of the log, and a line to type in. This
// file has its settings. An argument of the wrong kind is reported, and changes nothing.
#pragma once

#include "core/argument.h"
#include "core/client_windows.h"
#include "engine/input.h"

namespace tolvane {

struct Windows;

// The edge of the room or view that it lies along. Any other number is the bottom too.
inline constexpr double chat_edge_top = 0;
inline constexpr double chat_edge_bottom = 1;

struct ChatOverlay {
    bool on = false;
    int bind = chat_bind_first_view;
    double pos = chat_edge_bottom;
    double height = 200;
    Rect box; ///< In the room. Worked out at every draw, unless the overlay is bound to it.

    Key togglekey = Key::enter;
    Key submitkey = Key::enter;
    Key teamkey = Key::control;

    Color textcol = black; ///< Of the own lines.
    Color bgcol = rgb(192, 192, 192);
    double bgalpha = 0.6;
    FontId font = FontId::standard;
    std::string language_team = "[TEAM]";

    bool typing = false;
    double openani = 0;       ///< How far the typing line has opened, from 0 to 1.
    bool directclose = false; ///< A line that was sent vanishes, where a discarded one shrinks.
    double highl = 0;         ///< The flash on the newest line, fading from 1 to 0.
};

/// Switches the overlay on or off. `flag` may be a text that spells a number.
void shs_chat_toggle(Windows& windows, const Argument& flag);

/// Fixes the overlay between two corners in the room.
void shs_chat_bind_pos(Windows& windows, const Argument& x1, const Argument& y1, const Argument& x2,
                       const Argument& y2);

/// Lays the overlay along an edge of the room.
void shs_chat_bind_room(Windows& windows, const Argument& edge, const Argument& height);

/// Lays the overlay along an edge of view 0 to 7, and draws it in that view alone.
void shs_chat_bind_view(Windows& windows, const Argument& view, const Argument& edge,
                        const Argument& height);

/// The colour of the own lines, and the colour and opacity of the box.
void shs_chat_colors(Windows& windows, const Argument& text_color, const Argument& box_color,
                     const Argument& box_alpha);

/// The keys that open or discard the typing line, send it, and switch team-only chat while typing.
void shs_chat_keys(Windows& windows, Key toggle, Key submit, Key team);

void shs_chat_set_font(Windows& windows, FontId font);

/// Whether the typing line is open, so that the game should leave the keys alone.
bool shs_chat_istyping(const Windows& windows);

} // namespace tolvane
