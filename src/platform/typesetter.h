// Lines of text. They are measured by the outlines, which no window size changes, and drawn from
// glyphs rasterised at the size they are shown at.
#pragma once

#include "platform/painter.h"
#include "platform/typefaces.h"

namespace tolvane {

class Typesetter {
public:
    explicit Typesetter(SDL_Renderer* sdl_renderer) : renderer(sdl_renderer) {}

    double width(const Font& font, std::string_view text);
    double line_height(const Font& font);

    /// The corner and the scales of `run` are in pixels.
    void draw(Painter& painter, const Font& font, const TextRun& run);

    /// To be called once the first picture is shown, and any time after.
    void begin_reading_fonts() { typefaces.begin_reading(); }

    /// Drops glyphs if there are too many; tells whether it did.
    bool trim() { return glyphs.trim(); }
    void forget_textures() { glyphs.clear(); }

private:
    struct Key {
        Typeface* face;
        char32_t character;
        float width, height; ///< Of an em.
        int phase;

        auto operator<=>(const Key&) const = default;
    };
    struct Glyph : Raster {
        SDL_Point pen;
    };

    const Glyph& glyph(const Key& key);

    SDL_Renderer* renderer;
    Typefaces typefaces;
    RasterCache<Key, Glyph> glyphs{8 << 20};
};

} // namespace tolvane
