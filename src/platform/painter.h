// Drawing in whole pixels of the renderer's target, in the ways that are fast on every renderer.
//
// Without a GPU, painting the picture costs most of a frame, and a still screen paints the same
// picture again and again. So what a picture is painted with is noted, and while a frame paints
// its picture just as the one before did, the painting is held back. Should it differ, what was
// held back is painted at once and the rest as it comes; should it not, the picture before it is
// shown again, and nothing was painted at all. The same goes for the window that shows it, where
// the renderer keeps the window's pixels from one frame to the next.
#pragma once

#include "engine/canvas.h"
#include "platform/raster.h"

#include <vector>

namespace tolvane {

/// What lies further out than this is absurd, and is not drawn.
inline constexpr double farthest_pixel = 1e7;

/// Alpha is held to its range, and one that is no number is transparent.
SDL_Color paint_of(Color color, double alpha);

/// An off-screen picture, as the painter copies it.
struct SurfaceCopy {
    SurfaceId surface = SurfaceId::none;
    int paintings = 0; ///< Which painting of the surface it is; each may differ.
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect target{};
    Uint8 opacity = 255;
};

class Painter {
public:
    explicit Painter(SDL_Renderer* sdl_renderer);
    ~Painter();

    /// Nothing is drawn outside `area` from now on.
    void set_clip(const SDL_Rect& area);
    bool shows(const SDL_Rect& area) const { return SDL_HasIntersection(&area, &clip); }

    /// Fills all of the target, whatever the clip.
    void clear(SDL_Color paint);
    void fill(const SDL_Rect& area, SDL_Color paint);
    void fill_gradient(const SDL_Rect& area, const Corners& colors, double alpha);
    void fill_rounded(const SDL_Rect& area, int radius, SDL_Color paint);
    /// The points are the corners of a convex shape, in their order around it; at most four.
    void fill_convex(std::span<const Point> points, SDL_Color paint);

    /// Lays `raster` over `whole`, and draws what falls inside `part`. The raster must hold
    /// until the picture ends; see `RasterCache::trim`.
    void copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part, SDL_Color tint);
    /// The same, turned counterclockwise about `pivot`.
    void copy_turned(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                     SDL_Color tint, double degrees, Point pivot);
    /// Blends a surface, whose colours are multiplied by their alpha, over the target. The
    /// surface must hold until it is painted again, or `catch_up` has been called.
    void copy_surface(const SurfaceCopy& copy);

    /// From now on everything is painted on the frame's picture, which starts anew.
    void begin_picture();
    /// Whether what follows paints the picture, or something else: then it is painted at once,
    /// and what is held back stays so.
    void paint_picture(bool on_picture);
    /// Paints what is held back of the picture, and the rest of it as it comes.
    void catch_up() { catch_up(picture); }
    /// Whether something held back copies a surface.
    bool holds_surfaces() const { return picture.holding_surfaces; }
    /// True when the picture came out as the one before did, and so was not painted.
    bool end_picture();
    /// The next picture, and the next window, are painted in full: what the last were painted
    /// with may be gone.
    void forget_picture();
    /// How many pictures have been painted, rather than shown again.
    int pictures_painted() const { return picture.painted; }
    /// With `always`, every picture is painted in full, as if none were like the one before.
    void paint_every_picture(bool always) { paint_always = always; }

    /// From now on everything is painted on the window, which starts anew. With `kept`, the
    /// window still shows what it showed, and so is left as it is if it is painted alike.
    void begin_window(bool kept);
    void end_window();
    /// The window is painted in full next time, since its pixels are lost.
    void forget_window() { forget(window); }

    /// Drops the discs that no picture since the last trim used, if there are too many.
    bool trim() { return discs.trim(); }
    void forget_textures();

    struct Op;

private:
    /// What one picture is painted with, and how much of that is held back.
    struct Record {
        Record();
        ~Record();

        std::vector<Op> ops;      ///< What this one is painted with so far.
        std::vector<Op> last_ops; ///< What the one before was painted with.
        bool holding = false;     ///< Whether `ops` are all held back, since they match `last_ops`.
        bool holding_surfaces = false;
        bool last_known = false; ///< Whether `last_ops` tells what is on show.
        bool lost = false;       ///< Whether this one was forgotten while it was painted.
        int painted = 0;
    };

    const Raster& disc(int radius);
    void begin(Record& record, bool may_hold);
    /// True when this one came out as the one before did.
    bool end(Record& record);
    void catch_up(Record& record);
    static void forget(Record& record);
    /// True when `op` is held back; otherwise the caller paints it.
    bool hold(const Op& op);
    void paint(const Op& op);
    void paint_fill(const SDL_Rect& area, SDL_Color paint);
    void paint_copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                    SDL_Color tint);
    void paint_surface(const SurfaceCopy& copy);
    Image read_unmultiplied(const SurfaceCopy& copy);

    SDL_Renderer* renderer;
    SDL_Rect clip{};
    RasterCache<int> discs{4 << 20};

    Record picture;
    Record window;
    Record* recording = nullptr; ///< Where the ops go; none while something else is painted.
    bool paint_always = false;
};

} // namespace tolvane
