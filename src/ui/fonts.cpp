/*
 * Keeps one table that ties each shared font's code to its field in WindowFonts and to its default
 * face. Loading fills the unset fields, and selecting turns a code into the font its field holds
 * at that moment.
 */
#include "ui/fonts.h"

#include "engine/engine.h"
#include "ui/ui.h"

namespace tolvane {
namespace {

struct SharedFont {
    FontId code;
    FontId WindowFonts::*font;
    std::string_view name;
    std::string_view default_face;
    double default_size;
    bool default_bold;
};

constexpr SharedFont shared_fonts[] = {
    {font_code_title, &WindowFonts::f_title, "f_title", "Arial Black", 24, true},
    {font_code_text, &WindowFonts::f_text, "f_text", "Verdana", 16, false},
    {font_code_small, &WindowFonts::f_small, "f_small", "Verdana", 10, true},
};

/// The standard font when the default one proves unusable.
FontId load_default(Engine& engine, const SharedFont& shared) {
    const FontId font = engine.fonts.add({.name = std::string(shared.name),
                                          .face = std::string(shared.default_face),
                                          .size = shared.default_size,
                                          .bold = shared.default_bold,
                                          .first_character = 32,
                                          .last_character = 127});
    // Measuring needs the new font in the pen; the guard puts the caller's pen back on return.
    const PenGuard guard(engine.pen);
    engine.pen.font = font;
    return text_height(engine, "Skeinhall Server") > 0 ? font : FontId::standard;
}

} // namespace

void load_default_fonts(Ui& ui) {
    for (const SharedFont& shared : shared_fonts) {
        FontId& font = ui.fonts.*shared.font;
        if (ui.fonts.f_load && font == FontId::standard) {
            font = load_default(ui.engine, shared);
            // One failure also ends the loading of the fonts after it: if f_title fails, f_text
            // and f_small are not tried.
            ui.fonts.f_load = font != FontId::standard;
        }
    }
}

void select_font(Ui& ui, FontId code) {
    FontId font = code;
    for (const SharedFont& shared : shared_fonts) {
        if (code == shared.code) {
            font = ui.fonts.*shared.font;
        }
    }
    // An ordinary font id passes through unchanged, and one below the standard font falls back to
    // it.
    ui.engine.pen.font = std::max(font, FontId::standard);
}

} // namespace tolvane
