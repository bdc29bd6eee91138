/*
 * Turns drawing calls in a caller's coordinates into pixel work for a Painter and shows the result
 * in the window. Two textures take turns: begin_frame readies `picture`, drawing calls fill it or
 * an off-screen surface, and end_frame may swap it with `finished`, which present copies to the
 * window. These steps share the renderer's target and `to_pixels`, so a step that disturbs them,
 * such as fitting, presenting or creating a surface, must be followed by aim, which derives both
 * again from `target`.
 */
#include "platform/sdl_canvas.h"

#include <cmath>

namespace tolvane {
namespace {

bool is_sane(Point pixel) {
    return Rect{}.grown(farthest_pixel).contains(pixel);
}

/// Halves go up on both sides of zero, and a hair early, so that two ways of working out one edge
/// agree.
int snapped(double pixels) {
    // 2.5 gives 3 and -2.5 gives -2. 2.49995 gives 3 as well, so an edge that one sum puts just
    // below the half still meets its neighbour. A bare cast would round towards zero and shift
    // negative edges.
    return static_cast<int>(std::floor(pixels + 0.5001));
}

Raster make_picture(SDL_Renderer* renderer, int width, int height) {
    Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                      width, height));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), width, height, {0, 0, width, height}, true};
}

/// Where the whole frame would lie, given where its part does.
Rect whole_frame(const Sprite& sprite, const SpriteQuad& quad) {
    // If the part from 50 to 100 of a frame 100 wide is drawn at 200 to 300, the whole frame runs
    // from 100 to 300.
    const Point first = map_point({0, 0}, quad.part, quad.target);
    const Point last = map_point({1.0 * sprite.width, 1.0 * sprite.height}, quad.part, quad.target);
    return {first.x, first.y, last.x, last.y};
}

/// Snapping makes a moving sprite's size flicker by a pixel. A small one gets a raster for each
/// size; a large one always takes the greater, and nobody misses the pixel that is cut off.
int steady_side(int snapped_side, double exact_side) {
    constexpr double large_side = 200;
    // A frame drawn flipped has a negative width or height.
    exact_side = std::abs(exact_side);
    // A side of 250.3 may snap to 250 or 251 as it moves, and gets 251 both times. Without the
    // 0.001, noise as in 250.0004 would be enough to raise 250 to 251.
    return exact_side < large_side
               ? snapped_side
               : std::max(snapped_side, static_cast<int>(std::ceil(exact_side - 0.001)));
}

} // namespace

SDL_Rect picture_place(int width, int height) {
    // The smaller scale wins, so that both sides fit.
    const double scale = std::min(width / picture_area.width(), height / picture_area.height());
    // A window of no size still gets a picture of 1 by 1, for which a texture can be made.
    const int fitted_width = std::max(1, snapped(picture_area.width() * scale));
    const int fitted_height = std::max(1, snapped(picture_area.height() * scale));
    return {(width - fitted_width) / 2, (height - fitted_height) / 2, fitted_width, fitted_height};
}

Point SdlCanvas::Mapping::operator()(Point point) const {
    return Point{point.x * scale.x, point.y * scale.y} + offset;
}

SDL_Rect SdlCanvas::Mapping::operator()(const Rect& area) const {
    // The two corners are snapped, not the size, so areas that share an edge share its pixel. A
    // flipped area comes out with positive sides; callers that care about the flip must look at
    // the original.
    const Point first = (*this)(area.corner());
    const Point last = (*this)(Point{area.right, area.bottom});
    // Must precede snapping, as casting a double beyond the range of int is undefined.
    if (!is_sane(first) || !is_sane(last)) {
        return {};
    }
    const auto [left, right] = std::minmax({snapped(first.x), snapped(last.x)});
    const auto [top, bottom] = std::minmax({snapped(first.y), snapped(last.y)});
    // A hairline stays visible in a small window.
    return {left, top, std::max(right - left, first.x != last.x ? 1 : 0),
            std::max(bottom - top, first.y != last.y ? 1 : 0)};
}

// Members are initialised in the order of their declaration, so `kept_rasters` must stay declared
// before `sprites`, which keeps a reference to it.
SdlCanvas::SdlCanvas(SDL_Renderer* sdl_renderer, std::filesystem::path raster_directory)
    : renderer(sdl_renderer), painter(renderer), kept_rasters(std::move(raster_directory)),
      sprites(renderer, kept_rasters), typesetter(renderer), surfaces(renderer) {
    // The processor's renderer shows the window's own pixels, which stay as they were painted.
    SDL_RendererInfo kind{};
    window_kept = SDL_GetRendererInfo(renderer, &kind) == 0 && (kind.flags & SDL_RENDERER_SOFTWARE);
    // Opens a frame at once, so that there is a picture and a view even before the caller's first
    // frame.
    begin_frame(black);
}

void SdlCanvas::begin_frame(Color background) {
    // Comes first because the sprites' size limit is taken from the new picture's width.
    fit_to_window();
    sprites.next_frame(picture.width);
    // Whatever they drop may have painted the picture before, and something new may take its
    // place in memory.
    if (sprites.trim() | typesetter.trim() | painter.trim()) {
        painter.forget_picture();
    }
    painter.begin_picture();
    in_frame = true;
    target = SurfaceId::none;
    aim();
    painter.clear(paint_of(background, 1));
    set_view(picture_area, picture_area);
}

// A true result from end_picture skips the swap, so the earlier finished picture is shown again.
// After a swap, `picture` is the older texture, to be painted over in the next frame.
void SdlCanvas::end_frame() {
    in_frame = false;
    if (target != SurfaceId::none) {
        // Whatever the painter still holds back belongs to the picture, and would otherwise land
        // in the surface that was the target.
        SDL_SetRenderTarget(renderer, picture.texture.get());
    }
    if (!painter.end_picture()) {
        std::swap(picture, finished);
    }
    present(overlay);
}

void SdlCanvas::present(const Overlay& cover) {
    int width = 0, height = 0;
    // Also makes the window the target, so it has to come before any painting here.
    const SDL_Rect place = place_in_window(&width, &height);
    painter.begin_window(window_kept);
    // Where the picture covers the window there are no bars to paint.
    if (place.w != width || place.h != height) {
        painter.clear(paint_of(black, 1));
    }
    // The overlay draws through the same methods as a frame, so for a while `to_pixels` leads from
    // the picture's coordinates to the window.
    use({.scale = {place.w / picture_area.width(), place.h / picture_area.height()},
         .offset = {1.0 * place.x, 1.0 * place.y},
         .clip = place});
    painter.copy(finished, place, place, paint_of(white, 1));
    if (cover) {
        cover(*this);
    }
    painter.end_window();
    SDL_RenderPresent(renderer);
    typesetter.begin_reading_fonts();
    // Gives a frame under way its target and mapping back.
    aim();
}

void SdlCanvas::forget_textures() {
    painter.forget_textures();
    typesetter.forget_textures();
    sprites.clear();
    surfaces.lose_all();
    // An emptied picture no longer matches the window's size, which makes fit_to_window create a
    // new one. `finished` stays empty until a frame ends with a swap.
    picture = {};
    finished = {};
    fit_to_window();
    aim();
}

/// Leaves the window as the renderer's target.
SDL_Rect SdlCanvas::place_in_window(int* width, int* height) const {
    int window_width = 0, window_height = 0;
    // With a texture as the target, SDL would report that texture's size instead of the window's.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &window_width, &window_height);
    if (width && height) {
        *width = window_width;
        *height = window_height;
    }
    return picture_place(window_width, window_height);
}

// Leaves the window as the target, so callers must aim afterwards. After a resize `finished` keeps
// its old size until the swap, and as `picture` it is then replaced at the start of the next
// frame.
void SdlCanvas::fit_to_window() {
    const SDL_Rect place = place_in_window();
    if (place.w != picture.width || place.h != picture.height) {
        picture = make_picture(renderer, place.w, place.h);
    }
    // The picture on show can be shown again only where it fits.
    if (place.w != finished.width || place.h != finished.height) {
        painter.forget_picture();
    }
    const double scale = place.w / picture_area.width();
    // An exact comparison will do: the same width gives the same quotient.
    if (scale != pixels_per_unit) {
        // Their owners paint them again, sharp at the new size.
        surfaces.lose_all();
        pixels_per_unit = scale;
        painter.forget_picture();
    }
}

void SdlCanvas::aim() {
    const Surface* surface = surfaces.find(target);
    SDL_SetRenderTarget(renderer, (surface ? surface->texture : picture.texture).get());
    // Drawing counts as part of the picture only within a frame and with no surface as the target,
    // not even a lost one.
    painter.paint_picture(in_frame && target == SurfaceId::none);
    if (surface) {
        use({.scale = {surface->scale, surface->scale}, .clip = surface->pixels});
    } else {
        // What is meant for a lost surface must not land in the picture.
        use(target == SurfaceId::none ? view : Mapping{});
    }
}

void SdlCanvas::use(const Mapping& next) {
    to_pixels = next;
    painter.set_clip(next.clip);
}

void SdlCanvas::set_view(const Rect& area, const Rect& port) {
    const Mapping whole_picture{
        .scale = {picture.width / picture_area.width(), picture.height / picture_area.height()}};
    const SDL_Rect pixels = whole_picture(port);
    // Taken from the snapped port, so that the area fills its whole pixels exactly.
    const Point scale{pixels.w / area.width(), pixels.h / area.height()};
    // With a port at pixel 100, a left edge of 10.3 and a scale of 2, 20.6 rounds to 21 and the
    // offset is 79. The edge then falls on 99.6, which snaps to 100.
    view = {.scale = scale,
            .offset = {pixels.x - std::round(area.left * scale.x),
                       pixels.y - std::round(area.top * scale.y)}};
    if (!SDL_IntersectRect(&pixels, &picture.ink, &view.clip)) {
        view.clip = {};
    }
    // While a surface is the target the view is only stored; aim applies it on the return to the
    // picture.
    if (target == SurfaceId::none) {
        use(view);
    }
}

void SdlCanvas::fill_rectangle(const Rect& area, const Corners& colors, double alpha) {
    painter.fill_gradient(to_pixels(area), colors, alpha);
}

void SdlCanvas::fill_rounded(const Rect& area, double radius, Color color, double alpha) {
    const double pixels = radius * to_pixels.scale.x;
    painter.fill_rounded(to_pixels(area),
                         pixels > 0 ? snapped(std::min(pixels, farthest_pixel)) : 0,
                         paint_of(color, alpha));
}

void SdlCanvas::fill_triangle(const std::array<Point, 3>& points, Color color, double alpha) {
    painter.fill_convex(
        std::array{to_pixels(points[0]), to_pixels(points[1]), to_pixels(points[2])},
        paint_of(color, alpha));
}

void SdlCanvas::draw_line(Point from, Point to, Color color, double alpha) {
    if (from.x == to.x || from.y == to.y) {
        // An upright or level line becomes a rectangle one unit thick, to the right of or below
        // its points: (5, 0) to (5, 10) fills x from 5 to 6.
        const Point last = to + (from.x == to.x ? Point{1, 0} : Point{0, 1});
        painter.fill(to_pixels(Rect{from.x, from.y, last.x, last.y}), paint_of(color, alpha));
        return;
    }
    const Point start = to_pixels(from), end = to_pixels(to), along = end - start;
    // Half the thickness over the length, so that `side` comes out right without normalising
    // `along`. At a scale of 2, an `along` of (30, 40) gives 0.02 and a side of (-0.8, 0.6), so
    // the line is 2 pixels thick and never under 1.
    const double half = std::max(1.0, to_pixels.scale.x) / 2 / length_of(along);
    const Point side{-along.y * half, along.x * half};
    painter.fill_convex(std::array{start + side, end + side, end - side, start - side},
                        paint_of(color, alpha));
}

void SdlCanvas::draw_sprite(const Sprite& sprite, const SpriteQuad& quad) {
    const SDL_Rect part = to_pixels(quad.target);
    // Full turns count as no turn and take the plain copy. An infinite angle becomes NaN here and
    // is turned away below.
    const double angle = std::fmod(quad.angle, 360);
    const Point pivot = to_pixels(quad.pivot);
    // A turned sprite may reach into view from a place outside it, so only its pivot is tested.
    if (angle == 0 ? !painter.shows(part) : !(std::isfinite(angle) && is_sane(pivot))) {
        return;
    }
    const Rect frame = quad.part == sprite.frame_area() ? quad.target : whole_frame(sprite, quad);
    SDL_Rect whole = to_pixels(frame);
    if (SDL_RectEmpty(&whole)) {
        return;
    }
    // Only the whole frame is widened; `part` still bounds what is painted.
    whole.w = steady_side(whole.w, frame.width() * to_pixels.scale.x);
    whole.h = steady_side(whole.h, frame.height() * to_pixels.scale.y);
    const Raster& raster = sprites.raster_for({.svg = sprite.svg,
                                               .frames = sprite.frames,
                                               .frame = quad.frame,
                                               .width = whole.w,
                                               .height = whole.h,
                                               .flip_x = (frame.width() < 0) != sprite.mirrored,
                                               .flip_y = frame.height() < 0});
    const SDL_Color tint = paint_of(quad.tint, quad.alpha);
    if (angle == 0) {
        painter.copy(raster, whole, part, tint);
    } else {
        painter.copy_turned(raster, whole, part, tint, angle, pivot);
    }
}

void SdlCanvas::draw_text(const Font& font, const TextRun& run) {
    TextRun in_pixels = run;
    in_pixels.corner = to_pixels(run.corner);
    in_pixels.xscale *= to_pixels.scale.x;
    in_pixels.yscale *= to_pixels.scale.y;
    if (is_sane(in_pixels.corner)) {
        typesetter.draw(painter, font, in_pixels);
    }
}

double SdlCanvas::text_width(const Font& font, std::string_view text) {
    return typesetter.width(font, text);
}

double SdlCanvas::line_height(const Font& font) {
    return typesetter.line_height(font);
}

SurfaceId SdlCanvas::create_surface(int width, int height) {
    const SurfaceId surface = surfaces.create(width, height, pixels_per_unit);
    // Creating a surface moves the renderer's target, even on some failures.
    aim();
    return surface;
}

void SdlCanvas::free_surface(SurfaceId surface) {
    // Copies held back refer to the surface's texture, so they are painted while it still exists.
    paint_held_surfaces();
    surfaces.free(surface);
    aim();
}

bool SdlCanvas::surface_exists(SurfaceId surface) {
    return surfaces.find(surface) != nullptr;
}

void SdlCanvas::set_target(SurfaceId surface) {
    if (surface_exists(surface)) {
        // Copies already asked for must show the surface as it was before this painting.
        paint_held_surfaces();
        surfaces.begin_painting(surface);
    }
    // A lost surface is still taken as the target; aim then gives it an empty clip.
    target = surface;
    aim();
}

void SdlCanvas::paint_held_surfaces() {
    if (painter.holds_surfaces()) {
        SDL_SetRenderTarget(renderer, picture.texture.get());
        painter.catch_up();
        aim();
    }
}

void SdlCanvas::clear_target() {
    // Has no effect on the picture, which begin_frame clears.
    if (surface_exists(target)) {
        painter.clear({});
    }
}

void SdlCanvas::draw_surface(SurfaceId id, const Rect& part, Point corner, double alpha) {
    const Surface* surface = surfaces.find(id);
    // A surface cannot be copied onto itself. Written as a negation, the size test also refuses
    // NaN.
    if (!surface || id == target || !(part.width() > 0 && part.height() > 0)) {
        return;
    }
    const double scale = surface->scale;
    const SDL_Rect asked = Mapping{.scale = {scale, scale}}(part);
    SDL_Rect source{};
    if (!SDL_IntersectRect(&asked, &surface->pixels, &source)) {
        return;
    }
    // The corner moves by what was cut off. At a scale of 2, a part starting at -5 asks for pixel
    // -10; the source starts at 0, so the copy starts 5 units further right.
    SDL_Rect place = to_pixels(Rect::sized(corner.x + (source.x - asked.x) / scale,
                                           corner.y + (source.y - asked.y) / scale,
                                           source.w / scale, source.h / scale));
    if (!painter.shows(place)) {
        return;
    }
    // Rounding alone must not make a copy blurred.
    if (std::abs(place.w - source.w) <= 1 && std::abs(place.h - source.h) <= 1) {
        place = {place.x, place.y, source.w, source.h};
    }
    painter.copy_surface({.surface = id,
                          .paintings = surface->paintings,
                          .texture = surface->texture.get(),
                          .source = source,
                          .target = place,
                          .opacity = paint_of(white, alpha).a});
}

} // namespace tolvane
