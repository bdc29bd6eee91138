/*
 * Finds fonts with fontconfig and measures and draws their characters with SDL_ttf. The
 * configuration is read on a thread, and the first request for a face waits for it; a face is then
 * made once for each name and style. A face keeps a ranked list of fonts and takes each character
 * from the first that has it and can be opened. The size is a state of the opened font, so it is
 * set anew before each measuring or drawing.
 */
#include "platform/typefaces.h"

#include <SDL_ttf.h>

#include <cmath>
#include <utility>

namespace tolvane {
namespace {

using Pattern = Owned<FcPattern, FcPatternDestroy>;

constexpr const char* fallback_face = "DejaVu Sans";
constexpr char32_t replacement_character = 0xFFFD;
/// The library measures in whole pixels. At this size that is as good as exact.
constexpr double measuring_size = 2000;

const FcChar8* fc_text(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// A property that the pattern lacks reads as 0.
int integer_of(const FcPattern* pattern, const char* property) {
    int value = 0;
    FcPatternGetInteger(pattern, property, 0, &value);
    return value;
}

bool flag_of(const FcPattern* pattern, const char* property) {
    FcBool value = FcFalse;
    FcPatternGetBool(pattern, property, 0, &value);
    return value != FcFalse;
}

/// The machine's fonts by their likeness to `font`, less those that add no character.
Owned<FcFontSet, FcFontSetDestroy> fonts_like(FcConfig* catalogue, const Font& font) {
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(font.face.c_str()));
    // A second family ranks behind the first, so this one matters when the wanted face is missing
    // or lacks a character.
    FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(fallback_face));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions, the configuration's and the defaults, before a
    // pattern is sorted against.
    FcConfigSubstitute(catalogue, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result{};
    return Owned<FcFontSet, FcFontSetDestroy>(
        FcFontSort(catalogue, pattern.get(), FcTrue, nullptr, &result));
}

/// Sizes are whole points, so the fractions of a pixel go into the resolution.
void set_size(TTF_Font* font, double width, double height) {
    // A pixel size is points times resolution over 72, so at 9 points each pixel takes 8 units of
    // resolution and sizes come in eighths of a pixel. A wish for 13.3 pixels gives 106.4, rounded
    // to 106, which is 13.25 pixels.
    constexpr int points = 9;
    const auto resolution = [](double pixels) {
        return static_cast<unsigned>(std::lround(pixels * 72 / points));
    };
    TTF_SetFontSizeDPI(font, points, resolution(width), resolution(height));
}

/// Averages each `Typeface::phases` columns of `wide` into one, after moving it right by `shift`.
Image narrowed(const SDL_Surface& wide, int shift) {
    constexpr int phases = Typeface::phases;
    // Rounds up, so that the last columns are not lost: 10 columns moved by 3 need 4 pixels.
    Image image = make_image((wide.w + shift + phases - 1) / phases, wide.h);
    for (int y = 0; image && y < wide.h; ++y) {
        const auto from = row_of(wide, y);
        // Runs on through the whole row. With a shift of 3 the first pixel covers columns -3 to 0,
        // of which only column 0 exists.
        int x = -shift;
        for (SDL_Color& pixel : row_of(*image, y)) {
            int coverage = 0;
            for (const int end = x + phases; x < end; ++x) {
                coverage += x >= 0 && x < wide.w ? from[x].a : 0;
            }
            // The sum is divided by all the phases even where some columns lie outside, which
            // makes the edges fainter in proportion. The colour is white, so that it can be tinted
            // when copied.
            pixel = {255, 255, 255, static_cast<Uint8>(coverage / phases)};
        }
    }
    return image;
}

} // namespace

struct Typeface::Source {
    Pattern pattern;
    bool slanted; ///< An upright face that stands in for an italic one.
    Owned<TTF_Font, TTF_CloseFont> font;

    // Asks the catalogue's own record of the characters, so that no file is opened just to find
    // out.
    bool has(char32_t character) const {
        FcCharSet* characters = nullptr;
        FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &characters);
        return FcCharSetHasChar(characters, character);
    }

    /// Opens the file when it is first needed.
    bool open() {
        FcChar8* path = nullptr;
        if (!font && FcPatternGetString(pattern.get(), FC_FILE, 0, &path) == FcResultMatch) {
            // The size given here does not matter, as set_size replaces it before the font is
            // used.
            font.reset(TTF_OpenFontIndex(reinterpret_cast<const char*>(path), 12,
                                         integer_of(pattern.get(), FC_INDEX)));
            if (font) {
                // Light hinting sharpens the horizontal strokes and leaves the widths alone.
                TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
                TTF_SetFontStyle(font.get(), slanted ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
            }
        }
        // False sends the search on to the next font. As the font stays null, a later call tries
        // the file again.
        return font != nullptr;
    }
};

Typeface::Typeface(FcConfig* catalogue, const Font& font) {
    const auto matches = fonts_like(catalogue, font);
    for (int i = 0; matches && i < matches->nfont; ++i) {
        FcPattern* pattern = matches->fonts[i];
        // Glyphs are reduced to their coverage and stretched to any size, which suits neither
        // colour fonts nor bitmaps.
        if (flag_of(pattern, FC_OUTLINE) && !flag_of(pattern, FC_COLOR)) {
            // The set gives up its patterns when it is destroyed, so each one kept needs a
            // reference of its own.
            FcPatternReference(pattern);
            sources.push_back(
                {Pattern(pattern), font.italic && integer_of(pattern, FC_SLANT) == FC_SLANT_ROMAN});
        }
    }
    // Looking up the space also opens its font and leaves it at the measuring size, which the two
    // measures below rely on. From here on the list of sources may not change, because letters
    // point into it.
    if (const Source* source = letter(U' ').source) {
        ascent = TTF_FontAscent(source->font.get()) / measuring_size;
        line_height = TTF_FontHeight(source->font.get()) / measuring_size;
    }
}

Typeface::~Typeface() = default;

// Files each character found with its font and advance. The references returned stay good while
// the table grows, as an unordered_map does not move its elements.
const Typeface::Letter& Typeface::letter(char32_t character) {
    if (const auto known = letters.find(character); known != letters.end()) {
        return known->second;
    }
    for (Source& source : sources) {
        if (source.has(character) && source.open()) {
            int advance = 0;
            set_size(source.font.get(), measuring_size, measuring_size);
            TTF_GlyphMetrics32(source.font.get(), character, nullptr, nullptr, nullptr, nullptr,
                               &advance);
            return letters[character] = {&source, advance / measuring_size};
        }
    }
    // What no font has is not filed, so a peer cannot grow the table beyond the fonts' size.
    static constexpr Letter nothing{nullptr, 0};
    // The search starts again at most once, since the replacement character itself ends it here.
    return character == replacement_character ? nothing : letter(replacement_character);
}

GlyphImage Typeface::rasterise(char32_t character, double width, double height, int phase) {
    const Source* source = letter(character).source;
    if (!source) {
        return {};
    }
    // A character that is not filed was found in no font, so the source is that of the replacement
    // character, and that is what must be drawn.
    if (!letters.contains(character)) {
        character = replacement_character;
    }
    TTF_Font* font = source->font.get();
    // Drawn wider by the number of phases, so that narrowed can shift it by fractions of a pixel
    // while averaging.
    set_size(font, width * phases, height);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
    const Image wide(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
    if (!wide) {
        return {};
    }
    // This format lays out its bytes as an SDL_Color does, which is how narrowed reads them.
    const Image ordered(SDL_ConvertSurfaceFormat(wide.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!ordered) {
        return {};
    }
    // The library moves a glyph that reaches left of the pen, or above the line, into the image.
    const int overhang = std::max(0, -left);
    // Whole pixels to the left of the pen, rounded up. An overhang of 5 gives 2 pixels, or 8
    // columns, so the image moves right by 8 - 5 = 3 and the pen lands on column 8. The phase is
    // added to that.
    const int pen_x = (overhang + phases - 1) / phases;
    return {narrowed(*ordered, pen_x * phases - overhang + phase),
            {pen_x, std::max(top, TTF_FontAscent(font))}};
}

Typefaces::Typefaces() {
    TTF_Init();
}

Typefaces::~Typefaces() {
    // The thread has to end, and its result has to be owned, before anything is torn down. The
    // fonts must be closed while the library still runs, so they go before TTF_Quit.
    finish_reading();
    loaded.clear();
    TTF_Quit();
}

void Typefaces::begin_reading() {
    if (!std::exchange(begun, true)) {
        reading = std::async(std::launch::async, FcInitLoadConfigAndFonts);
    }
}

void Typefaces::finish_reading() {
    // Taking the result makes the future invalid, so this happens once and later calls do nothing.
    if (reading.valid()) {
        catalogue.reset(reading.get());
    }
}

Typeface& Typefaces::of(const Font& font) {
    begin_reading();
    finish_reading();
    // A tuple of references, which the map can compare with its own keys without copying the name.
    const auto key = std::tie(font.face, font.bold, font.italic);
    const auto found = loaded.find(key);
    return found != loaded.end() ? found->second
                                 : loaded.try_emplace(key, catalogue.get(), font).first->second;
}

} // namespace tolvane
