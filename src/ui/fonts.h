// The three fonts that all windows share.
#pragma once

#include "engine/resources.h"

namespace tolvane {

struct Ui;

// An element's font may be one of these codes, which follow whatever font is set when it is drawn.
inline constexpr FontId font_code_title{-2};
inline constexpr FontId font_code_text{-3};
inline constexpr FontId font_code_small{-4};

/// A font that is still the standard one is unset.
struct WindowFonts {
    FontId f_title = FontId::standard;
    FontId f_text = FontId::standard;
    FontId f_small = FontId::standard;
    bool f_load = true; ///< False for good once a default font has proved unusable.
};

/// Loads a default for each font that is unset.
void load_default_fonts(Ui& ui);

/// Gives the engine's pen the font that `code` stands for.
void select_font(Ui& ui, FontId code);

} // namespace tolvane
