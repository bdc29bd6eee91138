// The machine's fonts: finding a face by name, falling back for the characters it lacks, and
// measuring and rasterising single characters.
#pragma once

#include "engine/resources.h"
#include "platform/sdl.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <map>
#include <unordered_map>

namespace tolvane {

/// A character's picture, and where in it the pen stands on the baseline.
struct GlyphImage {
    Image image;
    SDL_Point pen{};
};

/// One face in one style, at any size. Its measures are in ems.
class Typeface {
public:
    /// A glyph can start at this many places within a pixel, which keeps small text evenly spaced.
    static constexpr int phases = 4;

    Typeface(FcConfig* catalogue, const Font& font);
    ~Typeface();

    double ascent = 0;
    double line_height = 0; ///< 0 when the machine has no font at all.

    double advance(char32_t character) { return letter(character).advance; }

    /// The character in white, with an em of `width` by `height` pixels, and moved right by
    /// `phase` / `phases` of a pixel. The image is null for a blank.
    GlyphImage rasterise(char32_t character, double width, double height, int phase);

private:
    struct Source;
    struct Letter {
        Source* source = nullptr;
        double advance = 0;
    };

    const Letter& letter(char32_t character);

    std::vector<Source> sources; ///< The best match first, then its fallbacks.
    std::unordered_map<char32_t, Letter> letters;
};

class Typefaces {
public:
    Typefaces();
    ~Typefaces();

    /// It keeps its address for as long as this object lives.
    Typeface& of(const Font& font);

    /// Begins to read the machine's font configuration on a thread of its own, unless it has
    /// begun: that takes a while. The first picture has no text, and a thread that reads while it
    /// is painted holds it up, so it is begun once that is shown; `of` begins it if nothing has.
    void begin_reading();

private:
    /// Takes the configuration that the thread read, waiting for it, if it has not been taken.
    void finish_reading();

    std::future<FcConfig*> reading;
    bool begun = false;
    Owned<FcConfig, FcConfigDestroy> catalogue;
    std::map<std::tuple<std::string, bool, bool>, Typeface, std::less<>> loaded;
};

} // namespace tolvane
