/*
 * Measuring and drawing share one path, so both break lines at the same places. `plain_text` first
 * turns escapes and breaks into plain line feeds, then `each_line` splits the result into
 * paragraphs and wraps each with `first_line_size`. The widths come from the host's canvas in the
 * pen's font, unscaled; only `draw_text` applies a scale.
 */
#include "engine/text.h"

#include "engine/engine.h"

namespace tolvane {
namespace {

constexpr std::size_t npos = std::string_view::npos;

const Font& pen_font(const Engine& engine) {
    const Font* font = engine.fonts.find(engine.pen.font);
    return font ? *font : engine.standard_font;
}

/// `text` with its escapes resolved and every break a line feed. Valid until the next call.
std::string_view plain_text(Engine& engine, std::string_view text) {
    // Without "#" or CR the result is a view of the caller's own text; otherwise it is a view of
    // `engine.plain_text`, which the next conversion overwrites.
    if (text.find_first_of("#\r") == npos) {
        return text;
    }
    std::string& plain = engine.plain_text;
    plain.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view pair = text.substr(i, 2);
        if (pair == "\\#" || pair == "\r\n") {
            // Skips the first character of the pair and keeps the second: "#" from an escape, the
            // line feed from CR LF.
            plain += text[++i];
        } else {
            plain += text[i] == '#' || text[i] == '\r' ? '\n' : text[i];
        }
    }
    return plain;
}

/// How many bytes of `paragraph` go on its first line: as many whole words as fit, at least one.
std::size_t first_line_size(Engine& engine, std::string_view paragraph, double wrap_width) {
    if (wrap_width == no_wrap) {
        return paragraph.size();
    }
    std::size_t size = 0;
    double width = 0;
    while (size < paragraph.size()) {
        // `size` is where the last accepted word ended, so the blanks before the next word are
        // measured along with it. With only blanks left, `word` is npos and `end` becomes the
        // paragraph's end.
        const std::size_t word = paragraph.find_first_not_of(' ', size);
        const std::size_t end = std::min(paragraph.find(' ', word), paragraph.size());
        width +=
            engine.host.canvas.text_width(pen_font(engine), paragraph.substr(size, end - size));
        // The first word is taken even when too wide; otherwise the size would stay 0 and
        // `each_line` would never advance. Trailing blanks never cause a break.
        if (size > 0 && word != npos && width > wrap_width) {
            break;
        }
        size = end;
    }
    return size;
}

/// Calls `visit` with each line of a plain text.
template <class Visit>
void each_line(Engine& engine, std::string_view plain, double wrap_width, Visit&& visit) {
    // `<=` gives a text that ends in a line feed its last, empty line: "a" and a feed make two
    // lines. The empty text makes none.
    for (std::size_t start = 0; !plain.empty() && start <= plain.size();) {
        std::string_view paragraph = plain.substr(start, plain.find('\n', start) - start);
        start += paragraph.size() + 1;
        // Runs at least once, so an empty paragraph still counts as a line.
        do {
            const std::size_t size = first_line_size(engine, paragraph, wrap_width);
            visit(paragraph.substr(0, size));
            paragraph.remove_prefix(
                std::min(paragraph.find_first_not_of(' ', size), paragraph.size()));
        } while (!paragraph.empty());
    }
}

int line_count(Engine& engine, std::string_view plain, double wrap_width) {
    int count = 0;
    each_line(engine, plain, wrap_width, [&](std::string_view) { ++count; });
    return count;
}

/// How much of a text's extent lies before its anchor.
double share_before(Align align) {
    // Callers deal with `Align::start` themselves; here it would get 1, like the far end.
    return align == Align::centre ? 0.5 : 1;
}

} // namespace

double text_width(Engine& engine, std::string_view text, double wrap_width) {
    double widest = 0;
    each_line(engine, plain_text(engine, text), wrap_width, [&](std::string_view line) {
        widest = std::max(widest, engine.host.canvas.text_width(pen_font(engine), line));
    });
    return widest;
}

double text_height(Engine& engine, std::string_view text, double wrap_width) {
    return line_count(engine, plain_text(engine, text), wrap_width) *
           engine.host.canvas.line_height(pen_font(engine));
}

void draw_text(Engine& engine, Point anchor, std::string_view text, const TextStyle& style) {
    Canvas& canvas = engine.host.canvas;
    const Pen& pen = engine.pen;
    const Font& font = pen_font(engine);
    // Stays valid through both passes below, since neither converts another text.
    const std::string_view plain = plain_text(engine, text);
    const double line_height = canvas.line_height(font) * style.yscale;

    double y = anchor.y;
    if (pen.vertical != Align::start) {
        // The line count is needed before the first line is drawn: three lines of 20, centred,
        // start 30 above the anchor.
        y -= share_before(pen.vertical) * line_count(engine, plain, style.wrap_width) * line_height;
    }
    each_line(engine, plain, style.wrap_width, [&](std::string_view line) {
        double x = anchor.x;
        if (pen.horizontal != Align::start) {
            x -= share_before(pen.horizontal) * canvas.text_width(font, line) * style.xscale;
        }
        if (!line.empty()) {
            canvas.draw_text(font,
                             {line, {x, y}, style.xscale, style.yscale, pen.color, pen.alpha});
        }
        y += line_height;
    });
}

std::string text_escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Line feeds and carriage returns pass unchanged and still break the line.
        if (c == '#') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

} // namespace tolvane
