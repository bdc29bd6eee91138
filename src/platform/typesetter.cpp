/*
 * Measures and draws lines of text from advances given in ems. Measuring uses the unrounded
 * advances, and drawing moves its pen by the same ones, while the pictures of the glyphs are
 * rounded to a few sizes and phases so that the cache can serve them again.
 */
#include "platform/typesetter.h"

#include "utf8/utf8.h"

#include <cmath>

namespace tolvane {
namespace {

/// Larger text is stretched from glyphs of this size.
constexpr double largest_raster_em = 400;
constexpr double largest_em = 20'000;

// An em is 4/3 of the font's size: size 12 gives 16.
double em_of(const Font& font) {
    return font.size * 4 / 3;
}

bool in_range(const Font& font, char32_t character) {
    return character >= font.first_character && character <= font.last_character;
}

/// The nearest of a ladder of sizes too fine to see, so that a zoom meets the same ones again.
double rung_near(double em) {
    // Neighbouring rungs differ by about 3%, so a size is off by at most half of that. An em of 17
    // lies at 98.1 rungs and becomes rung 98, about 16.95.
    constexpr double rungs_per_doubling = 24;
    return std::exp2(std::round(std::log2(em) * rungs_per_doubling) / rungs_per_doubling);
}

int whole(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

} // namespace

double Typesetter::width(const Font& font, std::string_view text) {
    Typeface& face = typefaces.of(font);
    double ems = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t character = utf8_next(text, offset);
        // A character out of range takes no room. Drawing skips it without moving the pen, so both
        // agree.
        ems += in_range(font, character) ? face.advance(character) : 0;
    }
    return ems * em_of(font);
}

double Typesetter::line_height(const Font& font) {
    return std::round(typefaces.of(font).line_height * em_of(font));
}

void Typesetter::draw(Painter& painter, const Font& font, const TextRun& run) {
    const Point em{em_of(font) * run.xscale, em_of(font) * run.yscale};
    // Also turns away scales of zero or below, whose logarithm could not be taken further down.
    if (!Rect{1, 1, largest_em, largest_em}.contains(em)) {
        return;
    }
    Typeface& face = typefaces.of(font);
    // The larger side decides for both. An em of 1000 is rasterised at 400 and stretched 2.5
    // times.
    const double stretch = std::max(1.0, std::max(em.x, em.y) / largest_raster_em);
    Key key{.face = &face,
            .width = static_cast<float>(rung_near(em.x / stretch)),
            .height = static_cast<float>(rung_near(em.y / stretch))};
    const SDL_Color paint = paint_of(run.color, run.alpha);
    const int baseline = whole(run.corner.y) + whole(face.ascent * em.y);
    // Generous on purpose: a glyph may reach beyond its em, and one wrongly left out would be
    // missing from the picture.
    const int reach = whole(2 * std::max(em.x, em.y));

    // Starting on a whole pixel keeps a moving text, and its shadow, from shimmering.
    double x = std::round(run.corner.x);
    for (std::size_t offset = 0; offset < run.text.size() && x < farthest_pixel;) {
        key.character = utf8_next(run.text, offset);
        if (!in_range(font, key.character)) {
            continue;
        }
        // Rounding to a phase before taking the whole pixel keeps the phase below `phases`: 10.6
        // becomes 10.5, column 10 and phase 2, while 9.9 becomes column 10 and phase 0. The pen's
        // own x stays unrounded, so errors do not add up along the line.
        const double pen = std::round(x * Typeface::phases) / Typeface::phases;
        const int column = whole(std::floor(pen));
        x += face.advance(key.character) * em.x;
        if (painter.shows({column - reach, baseline - reach, 2 * reach, 2 * reach})) {
            key.phase = whole((pen - column) * Typeface::phases);
            const Glyph& found = glyph(key);
            const SDL_Rect place{column - whole(found.pen.x * stretch),
                                 baseline - whole(found.pen.y * stretch),
                                 whole(found.width * stretch), whole(found.height * stretch)};
            painter.copy(found, place, place, paint);
        }
    }
}

const Typesetter::Glyph& Typesetter::glyph(const Key& key) {
    if (const Glyph* known = glyphs.find(key)) {
        return *known;
    }
    // The key holds everything that the picture depends on, so equal keys can share one.
    const auto [image, pen] = key.face->rasterise(key.character, key.width, key.height, key.phase);
    return glyphs.add(key, {make_raster(renderer, draft_raster(image)), pen});
}

} // namespace tolvane
