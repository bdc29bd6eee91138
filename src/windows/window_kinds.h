// The kinds of window, one row each: what the registry, the document loader, the window driver and
// the router know of a window. A new kind is a type before `window_type_end`, its row here, its
// document in assets/windows and its own file pair for what it does.
#pragma once

#include "windows/keyboard.h"
#include "windows/login_window.h"
#include "windows/register_window.h"
#include "windows/registry.h"
#include "windows/toast.h"

#include <algorithm>

namespace tolvane {

using WindowHook = void (*)(Windows& windows);

/// The part of the windows' rectangle that a window is laid out in.
enum class Fit {
    whole,          ///< All of it. The on-screen keyboard, which the others are then fitted above.
    above_keyboard, ///< What the keyboard leaves.
    focus_shifted,  ///< The same, moved down by the zoom focus so that the focused box shows.
};

/// The elements whose press closes a window, wherever they are.
struct CloseControls {
    std::array<std::string_view, 2> names{}; ///< A game's own document may use either.
    WindowHook act = nullptr; ///< If any, what a press does in place of playing on-close.
};

inline constexpr CloseControls no_close_controls{};

struct WindowKind {
    /// Every field must be given: a row that lacks one does not compile.
    constexpr WindowKind(WindowType type_, std::string_view document_, int tick_, Fit fit_,
                         int draw_, CloseControls close_, WindowHook closed_)
        : type(type_), document(document_), tick(tick_), fit(fit_), draw(draw_), close(close_),
          closed(closed_) {}

    WindowType type;
    std::string_view document; ///< Its file in assets/windows.
    int tick;                  ///< Its place in the tick order, the lowest first.
    Fit fit;
    int draw; ///< Its place in the drawing order, the highest on top.
    CloseControls close;
    WindowHook closed; ///< If any, runs when its close tween has ended and its flag is down.
};

// clang-format off
/// In the order of their types. Places leave gaps, so that a new kind fits in between.
inline constexpr std::array<WindowKind, window_type_count> window_kinds{{
 // type             document          tick  fit                   draw
 //     close controls, what runs when it has closed
    {wt_highscore,    "highscores.txt",   90, Fit::focus_shifted,   30,
        {{"highscore.close", "highscores.close"}}, nullptr},
    {wt_achievements, "achievements.txt", 80, Fit::focus_shifted,   40,
        {{"achievements.close"}}, nullptr},
    {wt_statistics,   "statistics.txt",   60, Fit::focus_shifted,   50,
        {{"statistics.close"}}, nullptr},
    {wt_update,       "update.txt",       70, Fit::focus_shifted,   70,
        no_close_controls, nullptr},
    {wt_friends,      "friends.txt",      50, Fit::focus_shifted,   60,
        {{"friends.close"}}, nullptr},
    {wt_register,     "register.txt",     40, Fit::focus_shifted,   20,
        {{"register.close"}, register_cancel}, nullptr},
    {wt_login,        "login.txt",        30, Fit::focus_shifted,   10,
        {{"login.close"}}, login_closed},
    {wt_message,      "message.txt",      20, Fit::above_keyboard,  80,
        {{"message.close"}}, toast_show_next},
    {wt_keyboard,     "keyboard.txt",     10, Fit::whole,           90,
        {{"keyboard.closekey"}, keyboard_dismiss}, nullptr},
}};
// clang-format on

/// The row of a known type.
constexpr const WindowKind& window_kind(WindowType type) {
    return window_kinds[static_cast<std::size_t>(type)];
}

/// The types in the order of their places in `window_kinds`.
template <int WindowKind::*place>
constexpr std::array<WindowType, window_type_count> windows_by_place() {
    std::array<WindowType, window_type_count> types{};
    std::ranges::transform(window_kinds, types.begin(), &WindowKind::type);
    std::ranges::sort(types, {}, [](WindowType type) { return window_kind(type).*place; });
    return types;
}

inline constexpr auto window_tick_order = windows_by_place<&WindowKind::tick>();
inline constexpr auto window_draw_order = windows_by_place<&WindowKind::draw>();

template <int WindowKind::*place>
constexpr bool places_differ() {
    const auto types = windows_by_place<place>();
    return std::ranges::adjacent_find(
               types, {}, [](WindowType type) { return window_kind(type).*place; }) == types.end();
}

static_assert(
    [] {
        for (std::size_t index = 0; index < window_kinds.size(); ++index) {
            if (static_cast<std::size_t>(window_kinds[index].type) != index ||
                window_kinds[index].document.empty()) {
                return false;
            }
        }
        return true;
    }(),
    "window_kinds must give each type its row, in the order of the types");
static_assert(places_differ<&WindowKind::tick>() && places_differ<&WindowKind::draw>(),
              "two kinds of window share a place in the tick or the drawing order");
static_assert(std::ranges::is_sorted(window_tick_order, {},
                                     [](WindowType type) { return window_kind(type).fit; }),
              "a window is ticked before the one it is fitted above");

} // namespace tolvane
