// What the engine needs of a renderer.
#pragma once

#include "engine/resources.h"

#include <array>

namespace tolvane {

enum class SurfaceId : int { none = -1 };

/// The colours of a rectangle's corners, clockwise from the top-left one.
using Corners = std::array<Color, 4>;

/// One frame of a sprite, or a part of it, on its way to the screen.
struct SpriteQuad {
    int frame = 0;
    Rect part;   ///< In the frame's own pixels.
    Rect target; ///< A right edge left of the left edge flips the picture; so for top and bottom.
    double angle = 0; ///< Turns the target about `pivot`.
    Point pivot;
    Color tint = white;
    double alpha = 1;
};

/// One line of text, without breaks or escapes, on its way to the screen.
struct TextRun {
    std::string_view text;
    Point corner; ///< Top left.
    double xscale = 1;
    double yscale = 1;
    Color color = black;
    double alpha = 1;
};

/// Coordinates are those of the current view, or the surface's own while one is the target. They
/// can come from a peer: a canvas draws nothing for those that are absurd or not finite.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Starts a new picture filled with `background`.
    virtual void begin_frame(Color background) = 0;
    /// Shows the picture.
    virtual void end_frame() = 0;
    /// From now on `area` fills the rectangle `port` of the picture, and nothing leaves the port.
    virtual void set_view(const Rect& area, const Rect& port) = 0;

    virtual void fill_rectangle(const Rect& area, const Corners& colors, double alpha) = 0;
    /// A square with a radius of half its side is a circle.
    virtual void fill_rounded(const Rect& area, double radius, Color color, double alpha) = 0;
    virtual void fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) = 0;
    /// One unit wide.
    virtual void draw_line(Point from, Point to, Color color, double alpha) = 0;
    virtual void draw_sprite(const Sprite& sprite, const SpriteQuad& quad) = 0;

    virtual void draw_text(const Font& font, const TextRun& run) = 0;
    /// Measures do not depend on the window's size, and the width of a text is the sum of its
    /// characters' widths.
    virtual double text_width(const Font& font, std::string_view text) = 0;
    /// 0 when no such font could be loaded.
    virtual double line_height(const Font& font) = 0;

    /// A transparent off-screen picture; none when it cannot be made.
    virtual SurfaceId create_surface(int width, int height) = 0;
    virtual void free_surface(SurfaceId surface) = 0;
    /// False once it is freed or the renderer has lost it; a lost surface must still be freed.
    virtual bool surface_exists(SurfaceId surface) = 0;
    /// Sends all drawing to `surface`, or with none to the picture and its view again. Surfaces
    /// may be painted at any time, also between frames.
    virtual void set_target(SurfaceId surface) = 0;
    /// Makes the surface that is the target fully transparent.
    virtual void clear_target() = 0;
    /// Copies `part` of `surface` unscaled, with its top-left corner at `corner`.
    virtual void draw_surface(SurfaceId surface, const Rect& part, Point corner, double alpha) = 0;
};

} // namespace tolvane
