/*
 * Measures and draws text with whatever font the engine's pen holds, so each entry point that sets
 * the pen first guards it, then sets the font, and only then measures. Drawing scales a wide text
 * down, while clipping and paging search for the longest start that fits. Paging hands what is
 * left at the end to the clipping.
 */
#include "game/captions.h"

#include "engine/engine.h"
#include "utf8/utf8.h"

#include <cmath>

namespace tolvane {
namespace {

std::span<const Point> offsets_of(Backing backing) {
    static constexpr Point shadow[] = {{1, 1}};
    static constexpr Point shadow_up[] = {{-1, -1}};
    static constexpr Point outline[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    switch (backing) {
    case Backing::shadow: return shadow;
    case Backing::shadow_up: return shadow_up;
    case Backing::outline: return outline;
    case Backing::none: break;
    }
    return {};
}

double scale_to_fit(Engine& engine, std::string_view text, const CaptionStyle& style) {
    if (style.max_width == no_wrap) {
        return 1;
    }
    // The width is taken after wrapping. A text 250 wide under a limit of 200 gets 0.8; a narrower
    // one keeps 1 and is not enlarged.
    const double width = text_width(engine, text, style.wrap_width);
    return width > style.max_width ? style.max_width / width : 1;
}

/// Lines of one width, in the pen's font.
struct Space {
    double width;
    int lines;
};

bool fits(Engine& engine, std::string_view text, Space space) {
    // With 2 lines asked for, heights up to 2.5 times that of an "X" pass, so a small difference
    // in height is not taken for a third line.
    return text_width(engine, text, space.width) <= space.width &&
           text_height(engine, text, space.width) <= (space.lines + 0.5) * text_height(engine, "X");
}

/// As much of a text that is too long as fits together with `ending`.
std::string_view fitting_start(Engine& engine, std::string_view text, Space space,
                               std::string_view ending = {}) {
    std::size_t fitting = 0;
    // `too_many` is taken not to fit without a test, so callers try the whole text first. Of 10
    // characters where 6 fit, the search tries 5, 7 and 6. If none fits, the result is empty.
    for (std::size_t too_many = utf8_length(text); fitting + 1 < too_many;) {
        const std::size_t middle = (fitting + too_many) / 2;
        const std::string candidate = std::string(utf8_slice(text, 0, middle)).append(ending);
        (fits(engine, candidate, space) ? fitting : too_many) = middle;
    }
    return utf8_slice(text, 0, fitting);
}

} // namespace

void draw_caption(Engine& engine, Point anchor, std::string_view text, const CaptionStyle& style) {
    const PenGuard guard(engine.pen);
    engine.pen = {.font = style.font, .horizontal = style.horizontal, .vertical = style.vertical};
    const double scale = scale_to_fit(engine, text, style);
    const TextStyle layout{style.wrap_width, scale, scale};
    // The copies are drawn before the caption's own colour is set, and the caption last, so that
    // it lies over them.
    for (const Point offset : offsets_of(style.backing)) {
        draw_text(engine, anchor + offset, text, layout);
    }
    engine.pen.color = style.color;
    draw_text(engine, anchor, text, layout);
}

std::string caption_clipped(Engine& engine, std::string_view text, FontId font, double width,
                            int lines) {
    constexpr std::string_view ellipsis = "...";
    const PenGuard guard(engine.pen);
    engine.pen.font = font;
    if (fits(engine, text, {width, lines})) {
        return std::string(text);
    }
    return std::string(fitting_start(engine, text, {width, lines}, ellipsis)).append(ellipsis);
}

std::vector<std::string> caption_pages(Engine& engine, std::string_view text, FontId font,
                                       double width, int lines, std::size_t most_pages) {
    constexpr std::string_view gaps = " #\r\n";
    const PenGuard guard(engine.pen);
    engine.pen.font = font;
    std::vector<std::string> pages;
    while (pages.size() + 1 < most_pages && !fits(engine, text, {width, lines})) {
        const std::size_t fitting = fitting_start(engine, text, {width, lines}).size();
        // The search includes the character just after the fitting part: with "abc def" and 3
        // fitting, it finds the blank at 3 and keeps "abc" whole.
        const std::size_t gap = text.find_last_of(gaps, fitting);
        const std::size_t end = gap == std::string_view::npos ? fitting : gap;
        pages.emplace_back(text.substr(0, end));
        // When only gaps remain, the search gives `npos`, and the minimum then empties the text.
        text.remove_prefix(std::min(text.find_first_not_of(gaps, end), text.size()));
    }
    // An empty text still gets its one page, but a text that the loop used up gets no blank page
    // after it.
    if (pages.empty() || !text.empty()) {
        pages.push_back(caption_clipped(engine, text, font, width, lines));
    }
    return pages;
}

std::string whole_number_text(double number) {
    return number_to_text(std::floor(number));
}

} // namespace tolvane
