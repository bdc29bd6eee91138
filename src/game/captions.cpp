#include "game/captions.h"

#include "engine/engine.h"
#include "engine/utf8.h"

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
    const double width = text_width(engine, text, style.wrap_width);
    return width > style.max_width ? style.max_width / width : 1;
}

} // namespace

void draw_caption(Engine& engine, Point anchor, std::string_view text, const CaptionStyle& style) {
    const Pen before = engine.pen;
    engine.pen = {.font = style.font, .horizontal = style.horizontal, .vertical = style.vertical};
    const double scale = scale_to_fit(engine, text, style);
    const TextStyle layout{style.wrap_width, scale, scale};
    for (const Point offset : offsets_of(style.backing)) {
        draw_text(engine, anchor + offset, text, layout);
    }
    engine.pen.color = style.color;
    draw_text(engine, anchor, text, layout);
    engine.pen = before;
}

std::string caption_clipped(Engine& engine, std::string_view text, FontId font, double width,
                            int lines) {
    const Pen before = engine.pen;
    engine.pen.font = font;
    const double height = (lines + 0.5) * text_height(engine, "X");
    const auto fits = [&](std::string_view candidate) {
        return text_width(engine, candidate, width) <= width &&
               text_height(engine, candidate, width) <= height;
    };
    const auto cut_after = [&](std::size_t count) {
        return std::string(utf8_slice(text, 0, count)) + "...";
    };

    std::string result(text);
    if (!fits(result)) {
        std::size_t fitting = 0;
        for (std::size_t too_many = utf8_length(text); fitting + 1 < too_many;) {
            const std::size_t middle = (fitting + too_many) / 2;
            (fits(cut_after(middle)) ? fitting : too_many) = middle;
        }
        result = cut_after(fitting);
    }
    engine.pen = before;
    return result;
}

std::string whole_number_text(double number) {
    return number_to_text(std::floor(number));
}

} // namespace tolvane
