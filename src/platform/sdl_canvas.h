// The canvas on an SDL renderer. Every edge is laid on a whole pixel of the window, so shapes that
// share an edge show no seam at any zoom.
#pragma once

#include "platform/sprite_cache.h"
#include "platform/surface_store.h"
#include "platform/typesetter.h"

namespace tolvane {

/// The largest rectangle of the picture's proportions in the middle of a window of this size.
SDL_Rect picture_place(int width, int height);

class SdlCanvas final : public Canvas {
public:
    /// Something painted over the finished picture, in the picture's coordinates.
    using Overlay = std::function<void(Canvas&)>;

    /// The renderer must outlive the canvas. Large sprites are kept in `raster_directory`, if
    /// one is given, so that they need not be rasterised again at the next start.
    explicit SdlCanvas(SDL_Renderer* sdl_renderer, std::filesystem::path raster_directory = {});

    /// Painted over every frame as it ends.
    Overlay overlay;

    /// Shows the last finished picture again under `cover`. A frame under way is not disturbed.
    void present(const Overlay& cover);

    /// To be called when the renderer has lost the contents of its textures.
    void forget_textures();
    /// To be called when the window may have lost its pixels, as when its size has changed.
    void forget_window() { painter.forget_window(); }

    const SpriteCache& sprite_cache() const { return sprites; }
    /// How many frames were painted, rather than shown as the one before.
    int pictures_painted() const { return painter.pictures_painted(); }
    /// With `always`, every frame is painted in full, as if none were like the one before.
    void paint_every_frame(bool always) { painter.paint_every_picture(always); }

    void begin_frame(Color background) override;
    void end_frame() override;
    void set_view(const Rect& area, const Rect& port) override;
    void fill_rectangle(const Rect& area, const Corners& colors, double alpha) override;
    void fill_rounded(const Rect& area, double radius, Color color, double alpha) override;
    void fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) override;
    void draw_line(Point from, Point to, Color color, double alpha) override;
    void draw_sprite(const Sprite& sprite, const SpriteQuad& quad) override;
    void draw_text(const Font& font, const TextRun& run) override;
    double text_width(const Font& font, std::string_view text) override;
    double line_height(const Font& font) override;
    SurfaceId create_surface(int width, int height) override;
    void free_surface(SurfaceId surface) override;
    bool surface_exists(SurfaceId surface) override;
    void set_target(SurfaceId surface) override;
    void clear_target() override;
    void draw_surface(SurfaceId surface, const Rect& part, Point corner, double alpha) override;

private:
    /// The way from a caller's coordinates to the pixels of the target.
    struct Mapping {
        Point scale{1, 1};
        Point offset; ///< Whole pixels, so that nothing changes its size as the view scrolls.
        SDL_Rect clip{};

        Point operator()(Point point) const;
        /// Empty for an area that is absurd.
        SDL_Rect operator()(const Rect& area) const;
    };

    /// With `width` and `height`, tells the window's size too.
    SDL_Rect place_in_window(int* width = nullptr, int* height = nullptr) const;
    void fit_to_window();
    /// Points the renderer at `target` again.
    void aim();
    void use(const Mapping& next);
    /// Paints what is held back of the picture, if it copies a surface that is to change.
    void paint_held_surfaces();

    SDL_Renderer* renderer;
    Painter painter;
    RasterStore kept_rasters;
    SpriteCache sprites;
    Typesetter typesetter;
    SurfaceStore surfaces;

    Raster picture;  ///< The one being drawn.
    Raster finished; ///< The one before it, which dialogs stand on.
    double pixels_per_unit = 1;
    SurfaceId target = SurfaceId::none;
    bool in_frame = false;    ///< Between the start of a frame and its end.
    bool window_kept = false; ///< Whether the window keeps its pixels from one frame to the next.
    Mapping view;
    Mapping to_pixels; ///< The view's, a surface's or an overlay's.
};

} // namespace tolvane
