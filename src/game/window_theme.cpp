/*
 * Gives the service windows their look by passing each name and colour of a table to
 * shs_show_set_constant, then `fnt_default` for all three fonts.
 */
#include "game/window_theme.h"

#include "game/art.h"
#include "windows/registry.h"

namespace tolvane {
namespace {

// Shared by c_buttonhover1, c_border and c_text, so a change here reaches all three.
constexpr Color slate = rgb(120, 135, 171);
constexpr Color dusk = rgb(46, 66, 114);

constexpr std::pair<const char*, Color> theme_colors[] = {
    {"c_background1", rgb(6, 21, 57)},
    {"c_background2", rgb(5, 15, 41)},
    {"c_button1", dusk},
    {"c_button2", rgb(22, 41, 85)},
    {"c_buttonhover1", slate},
    {"c_buttonhover2", dusk},
    {"c_border", slate},
    {"c_text", slate},
};

} // namespace

void window_theme_set(Windows& windows) {
    for (const auto& [name, color] : theme_colors) {
        shs_show_set_constant(windows, name, color);
    }
    shs_show_set_fonts(windows, fnt_default, fnt_default, fnt_default);
}

} // namespace tolvane
