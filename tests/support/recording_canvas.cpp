/*
 * Turns drawing calls into `DrawCall` entries that a test can search, each stamped with the target
 * set at that moment. Text is measured by a formula instead of a real font, so layouts come out
 * the same on any machine. Surfaces are no more than numbers with a flag that says whether they
 * still exist. Entries pile up until the next frame begins.
 */
#include "support/recording_canvas.h"

#include "utf8/utf8.h"

namespace tolvane {
namespace {

using Kind = DrawCall::Kind;

// A font of size 12 gives 16 pixels, from which follow a character width of 8 and a line height of
// 20.
double size_in_pixels(const Font& font) {
    return font.size * 4 / 3;
}

} // namespace

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> lines;
    for (const DrawCall& call : calls) {
        if (call.kind == Kind::text) {
            lines.push_back(call.text);
        }
    }
    return lines;
}

const DrawCall* RecordingCanvas::find(std::string_view text) const {
    // Searches from the back, so the latest of several equal texts wins. An empty text finds the
    // latest call that carried none, such as a rectangle. The pointer holds only until `calls`
    // changes.
    const auto call = std::ranges::find(calls.rbegin(), calls.rend(), text, &DrawCall::text);
    return call != calls.rend() ? &*call : nullptr;
}

void RecordingCanvas::lose_surfaces() {
    for (auto& [surface, exists] : surfaces) {
        // The entries stay, marked as lost; `free_surface` is what removes them.
        exists = false;
    }
}

void RecordingCanvas::fill_rectangle(const Rect& area, const Corners& colors, double alpha) {
    // Keeps the first corner's colour only, so a gradient can't be told from a plain fill.
    record(Kind::rectangle, area, colors[0], alpha);
}

void RecordingCanvas::fill_rounded(const Rect& area, double, Color color, double alpha) {
    record(Kind::rounded, area, color, alpha);
}

void RecordingCanvas::fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) {
    const auto [left, right] = std::minmax({points[0].x, points[1].x, points[2].x});
    const auto [top, bottom] = std::minmax({points[0].y, points[1].y, points[2].y});
    // Records the bounding box: (0, 0), (10, 0) and (5, 8) become the area 0, 0, 10, 8.
    record(Kind::triangle, {left, top, right, bottom}, color, alpha);
}

void RecordingCanvas::draw_line(Point from, Point to, Color color, double alpha) {
    // The ends are not sorted, so a line drawn leftwards has its left greater than its right.
    record(Kind::line, {from.x, from.y, to.x, to.y}, color, alpha);
}

void RecordingCanvas::draw_sprite(const Sprite& sprite, const SpriteQuad& quad) {
    record(Kind::sprite, quad.target, quad.tint, quad.alpha, sprite.name, quad.frame);
}

void RecordingCanvas::draw_text(const Font& font, const TextRun& run) {
    // `record` checks this too; checking here spares measuring the text.
    if (recording) {
        record(Kind::text,
               Rect::sized(run.corner.x, run.corner.y, text_width(font, run.text) * run.xscale,
                           line_height(font) * run.yscale),
               run.color, run.alpha, run.text);
    }
}

double RecordingCanvas::text_width(const Font& font, std::string_view text) {
    return static_cast<double>(utf8_length(text)) * size_in_pixels(font) / 2;
}

double RecordingCanvas::line_height(const Font& font) {
    return fonts_load ? size_in_pixels(font) * 1.25 : 0;
}

SurfaceId RecordingCanvas::create_surface(int width, int height) {
    // The longer side decides, and the limit itself is still allowed: at 4096, a surface of 4096
    // by 10 succeeds and one of 4097 by 10 does not.
    if (std::max(width, height) > largest_surface) {
        return SurfaceId::none;
    }
    // Numbers are not used again after a surface is freed, so an old id can't come to mean a new
    // surface.
    const SurfaceId surface{next_surface++};
    surfaces[surface] = true;
    return surface;
}

bool RecordingCanvas::surface_exists(SurfaceId surface) {
    // Looks up without inserting, so asking about an unknown or freed id leaves no entry behind.
    const auto entry = surfaces.find(surface);
    return entry != surfaces.end() && entry->second;
}

void RecordingCanvas::draw_surface(SurfaceId, const Rect& part, Point corner, double alpha) {
    // The area is where the part lands: a part from (10, 10) to (30, 20) drawn at (100, 50) is
    // recorded as (100, 50) to (120, 60).
    record(Kind::surface, part.moved(corner - part.corner()), white, alpha);
}

void RecordingCanvas::record(Kind kind, const Rect& area, Color color, double alpha,
                             std::string_view text, int frame) {
    if (recording) {
        calls.push_back({kind, area, color, alpha, std::string(text), frame, target});
    }
}

} // namespace tolvane
