// The nine windows, one of each type: their trees, whether they are open, and the settings they
// share. A window is built when it is first shown and never destroyed. None of this needs
// `shs_settings`.
#pragma once

#include "ui/element.h"

#include <array>

namespace tolvane {

struct Windows;

enum WindowType : int {
    wt_highscore,
    wt_achievements,
    wt_statistics,
    wt_update,
    wt_friends,
    wt_register,
    wt_login,
    wt_message,
    wt_keyboard,
    window_type_end, ///< Not a window. A new type goes before it, and into window_kinds.h.
};

inline constexpr std::size_t window_type_count = window_type_end;

/// As the right or bottom edge of the windows' rectangle: wherever the current room ends.
inline constexpr double room_edge = -1;

struct WindowRegistry {
    struct Entry {
        ElementId root = ElementId::none; ///< None until the window is built.
        bool open = false; ///< From its showing until the on-close tween of its root has ended.
    };

    std::array<Entry, window_type_count> entries;
    Rect area; ///< Where the windows are laid out.
};

/// Builds a window from a document of the game's own, which must keep the element names of the
/// built-in one and give its root an on-close state. An unknown type is a fatal error.
void shs_show_replace(Windows& windows, WindowType type, std::string_view document);

/// True also while the window slides out. An unknown type is a fatal error.
bool shs_show_isopen(const Windows& windows, WindowType type);

/// Confines the windows to a rectangle of the room, from the next frame on. See `room_edge`.
void shs_show_set_position(Windows& windows, double x1, double y1, double x2, double y2);

/// Sets the theme constant "@" + `name`. A window that is already built keeps its looks.
void shs_show_set_constant(Windows& windows, const Value& name, Value value);

/// Sets the three fonts of every window.
void shs_show_set_fonts(Windows& windows, FontId title, FontId text, FontId small);

/// The root of the window's tree; none until it is built.
ElementId window_root(const Windows& windows, WindowType type);

/// The window's first element with that name; none if it has none or is not built.
ElementId window_find(const Windows& windows, WindowType type, std::string_view name);

/// Builds the window from its built-in document, unless it has a tree already.
void window_build(Windows& windows, WindowType type);

/// Builds the window if need be, plays on-open on it and marks it open.
void window_open(Windows& windows, WindowType type);

/// Plays a state on the whole window, if it is built.
void window_play(Windows& windows, WindowType type, Slot state);

/// The text of the window's element with that name, if it has one.
std::optional<std::string> window_text(const Windows& windows, WindowType type,
                                       std::string_view name);

/// Gives the window's element with that name a new text; false if there is no such element.
bool window_set_text(Windows& windows, WindowType type, std::string_view name,
                     std::string_view text);

/// Focuses the window's text box with that name, if it has one, and selects its text.
void window_select(Windows& windows, WindowType type, std::string_view name);

/// What the theme holds now for `name`, "@" included.
std::string theme_text(const Windows& windows, std::string_view name);

} // namespace tolvane
