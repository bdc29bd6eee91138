// A canvas that rasterises nothing and remembers what it was asked to draw.
#pragma once

#include "engine/canvas.h"

#include <map>

namespace tolvane {

struct DrawCall {
    enum class Kind { rectangle, rounded, triangle, line, sprite, text, surface };

    Kind kind;
    Rect area; ///< In the coordinates it was drawn in. A line runs from corner to corner.
    Color color = white;
    double alpha = 1;
    std::string text; ///< The line of text, or the sprite's name.
    int frame = 0;
    SurfaceId target = SurfaceId::none;
};

/// Every character is half as wide as its font's size in pixels, and a line 1.25 times as high:
/// 8 by 20 pixels in the standard font.
struct RecordingCanvas final : Canvas {
    /// The latest picture, and what has been painted on surfaces since it began.
    std::vector<DrawCall> calls;
    bool recording = true; ///< Switched off, the canvas allocates nothing.
    bool fonts_load = true;
    int largest_surface = 4096;
    std::map<SurfaceId, bool> surfaces; ///< Those not freed, and whether they still exist.

    /// The lines of text among `calls`, in order.
    std::vector<std::string> texts() const;
    /// The last call that drew this line of text or the sprite of this name, or null.
    const DrawCall* find(std::string_view text) const;
    void lose_surfaces();

    void begin_frame(Color) override { calls.clear(); }
    void end_frame() override {}
    void set_view(const Rect&, const Rect&) override {}
    void fill_rectangle(const Rect& area, const Corners& colors, double alpha) override;
    void fill_rounded(const Rect& area, double radius, Color color, double alpha) override;
    void fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) override;
    void draw_line(Point from, Point to, Color color, double alpha) override;
    void draw_sprite(const Sprite& sprite, const SpriteQuad& quad) override;
    void draw_text(const Font& font, const TextRun& run) override;
    double text_width(const Font& font, std::string_view text) override;
    double line_height(const Font& font) override;
    SurfaceId create_surface(int width, int height) override;
    void free_surface(SurfaceId surface) override { surfaces.erase(surface); }
    bool surface_exists(SurfaceId surface) override;
    void set_target(SurfaceId surface) override { target = surface; }
    void clear_target() override {}
    void draw_surface(SurfaceId surface, const Rect& part, Point corner, double alpha) override;

private:
    void record(DrawCall::Kind kind, const Rect& area, Color color, double alpha,
                std::string_view text = {}, int frame = 0);

    SurfaceId target = SurfaceId::none;
    int next_surface = 0;
};

} // namespace tolvane
