// Shapes, sprites and surfaces. Shapes take their colour and alpha from the engine's pen.
#pragma once

#include "engine/canvas.h"

namespace tolvane {

struct Engine;
struct Instance;

/// Which side of a text lies on the point it is drawn at.
enum class Align { start, centre, end };

struct Pen {
    Color color = black;
    double alpha = 1;
    FontId font = FontId::standard; ///< A number that names no font draws in the standard one.
    Align horizontal = Align::start;
    Align vertical = Align::start;
};

/// Puts the pen back as it was when the scope ends.
class PenGuard {
public:
    explicit PenGuard(Pen& guarded) : pen(guarded), before(guarded) {}
    ~PenGuard() { pen = before; }
    PenGuard(const PenGuard&) = delete;
    PenGuard& operator=(const PenGuard&) = delete;

private:
    Pen& pen;
    Pen before;
};

/// The corners of `area` may come in any order, here and in the other shapes.
void draw_rectangle(Engine& engine, const Rect& area);

/// A frame one pixel wide, just inside `area`.
void draw_outline(Engine& engine, const Rect& area);

/// A rectangle whose corners' colours blend across it.
void draw_gradient(Engine& engine, const Rect& area, const Corners& colors);

void draw_rounded_rectangle(Engine& engine, const Rect& area, double radius);
void draw_circle(Engine& engine, Point centre, double radius);
void draw_line(Engine& engine, Point from, Point to);

/// A line with a filled head, `head_size` long, at `to`.
void draw_arrow(Engine& engine, Point from, Point to, double head_size);

struct SpriteStyle {
    double xscale = 1;
    double yscale = 1;
    double angle = 0;
    Color tint = white;
    double alpha = 1;
};

/// Draws a frame with its origin at `position`. Frame numbers wrap round; an unknown sprite draws
/// nothing. Sprites do not use the pen.
void draw_sprite(Engine& engine, SpriteId sprite, double frame, Point position,
                 const SpriteStyle& style = {});

/// Draws a whole frame stretched over `target`.
void draw_sprite_stretched(Engine& engine, SpriteId sprite, double frame, const Rect& target,
                           double alpha = 1);

/// Draws `part` of a frame stretched over `target`.
void draw_sprite_part(Engine& engine, SpriteId sprite, double frame, const Rect& part,
                      const Rect& target, double alpha = 1);

/// Draws the instance's sprite as its image variables say.
void draw_instance(Engine& engine, const Instance& instance);

/// The off-screen pictures of one run. Whatever is left when the engine ends is freed.
struct Surfaces {
    struct Entry {
        SurfaceId id;
        int width;
        int height;
    };
    std::vector<Entry> live;
    std::vector<SurfaceId> targets; ///< Innermost last.
};

/// A transparent surface; none when it cannot be made.
SurfaceId surface_create(Engine& engine, int width, int height);

/// Does nothing for a surface that is already freed.
void surface_free(Engine& engine, SurfaceId surface);

/// False for none, for a freed surface and for one that the renderer has lost.
bool surface_exists(const Engine& engine, SurfaceId surface);

/// From (0, 0) to its size; empty for a freed surface.
Rect surface_area(const Engine& engine, SurfaceId surface);

/// Sends all drawing to `surface` until the matching `surface_end`. Calls may nest.
void surface_begin(Engine& engine, SurfaceId surface);
void surface_end(Engine& engine);

/// Makes the surface being drawn to fully transparent.
void surface_clear(Engine& engine);

/// Copies `part` of `surface` unscaled to `corner`, at the pen's alpha.
void draw_surface(Engine& engine, SurfaceId surface, const Rect& part, Point corner);

} // namespace tolvane
