/*
 * Paints through an SDL renderer and notes each operation, so that a picture equal to the last one
 * need not be painted again. Each drawing method first offers its operation to hold: true means
 * that it matches the last record so far and is held back, false that it must be painted now. At
 * the first difference, catch_up paints what was held, in order, and the rest is painted as it
 * comes. The picture and the window each have a record, but share the clip and the one `recording`
 * pointer. The paint_ helpers that draw do not note anything, so one operation may use several of
 * them.
 */
#include "platform/painter.h"

#include <cmath>
#include <optional>
#include <utility>
#include <variant>

namespace tolvane {

// SDL's structs are plain C and have no comparison, which the defaulted ones of the operations
// below need.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A change of `paintings` alone makes two copies differ, even with the same surface, texture and
// places, and so ends the holding back.
bool operator==(const SurfaceCopy& a, const SurfaceCopy& b) {
    return a.surface == b.surface && a.paintings == b.paintings && a.texture == b.texture &&
           a.source == b.source && a.target == b.target && a.opacity == b.opacity;
}

namespace {

struct Clip {
    SDL_Rect area;
    bool operator==(const Clip&) const = default;
};
struct Clear {
    SDL_Color paint;
    bool operator==(const Clear&) const = default;
};
struct Fill {
    SDL_Rect area;
    SDL_Color paint;
    bool operator==(const Fill&) const = default;
};
struct Gradient {
    SDL_Rect area;
    Corners colors;
    double alpha;
    bool operator==(const Gradient&) const = default;
};
struct Rounded {
    SDL_Rect area;
    int radius;
    SDL_Color paint;
    bool operator==(const Rounded&) const = default;
};
struct Convex {
    // Places past `count` keep their initial value, so comparing all four is sound for a triangle
    // too.
    std::array<Point, 4> points;
    std::size_t count;
    SDL_Color paint;
    bool operator==(const Convex&) const = default;
};
/// A raster stays as it was made for as long as it lives, and it lives at least as long as the
/// picture that it is noted for. Until a cache is trimmed, an address is one raster. The pictures
/// that take turns keep their addresses but not their textures, which tell them apart.
struct Copy {
    const Raster* raster;
    SDL_Texture* texture;
    SDL_Rect whole;
    SDL_Rect part;
    SDL_Color tint;
    bool operator==(const Copy&) const = default;
};
struct TurnedCopy {
    Copy copy;
    double degrees;
    Point pivot;
    bool operator==(const TurnedCopy&) const = default;
};

// Rectangles that do not meet give one of all zeros, so callers may test the width alone.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{};
}

// Each channel is rounded to the nearest: halfway from 0 to 255 is 127.5, which becomes 128.
Color mix(Color from, Color to, double share) {
    const auto channel = [&](auto of) {
        return static_cast<Color>(std::lround(std::lerp(of(from), of(to), share)));
    };
    return rgb(channel(red_of), channel(green_of), channel(blue_of));
}

/// The colour at `pixel` of a gradient that spans `area`.
Color gradient_at(const SDL_Rect& area, const Corners& colors, Point pixel) {
    // The corners go clockwise from the top left: 0 and 1 are the top edge, 3 and 2 the bottom
    // one. `area` must not be empty, as its sides are divisors.
    const double across = (pixel.x - area.x) / area.w;
    return mix(mix(colors[0], colors[1], across), mix(colors[3], colors[2], across),
               (pixel.y - area.y) / area.h);
}

SDL_Vertex vertex_at(Point point, SDL_Color paint) {
    return {{static_cast<float>(point.x), static_cast<float>(point.y)}, paint, {}};
}

/// `area` of the rectangle `from`, carried to the same place in `to`. It never shrinks to nothing.
SDL_Rect carried(const SDL_Rect& area, const SDL_Rect& from, const SDL_Rect& to) {
    // Edges are rounded rather than sizes, so neighbours still meet: three columns of 1 carried
    // from a width of 3 to one of 10 have their edges at 0, 3, 7 and 10.
    const auto x = [&](int at) { return std::lround(1.0 * (at - from.x) * to.w / from.w); };
    const auto y = [&](int at) { return std::lround(1.0 * (at - from.y) * to.h / from.h); };
    // Leaves room for at least one pixel inside `to`, even for an area at its far edge.
    const long left = std::min<long>(x(area.x), to.w - 1);
    const long top = std::min<long>(y(area.y), to.h - 1);
    return {to.x + static_cast<int>(left), to.y + static_cast<int>(top),
            std::max(1, static_cast<int>(x(area.x + area.w) - left)),
            std::max(1, static_cast<int>(y(area.y + area.h) - top))};
}

struct Rects {
    SDL_Rect source;
    SDL_Rect target;
};

/// Readies the raster's texture, and works out which of it lands where. Nothing if none does.
std::optional<Rects> prepare(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                             SDL_Color tint) {
    // An empty `whole` has to be turned away here, since a size of 0 cannot be a divisor further
    // down.
    if (!raster.texture || tint.a == 0 || SDL_RectEmpty(&whole)) {
        return std::nullopt;
    }
    // The texture covers the ink alone, not the raster's full size. With 100 across, ink from 20
    // to 70 and a `whole` of 200 at 0, the ink lands on 40 to 140; if `part` shows 40 to 90 of
    // that, the source is the texture's 0 to 25.
    const SDL_Rect inked = carried(raster.ink, {0, 0, raster.width, raster.height}, whole);
    const SDL_Rect target = intersection(inked, part);
    if (SDL_RectEmpty(&target)) {
        return std::nullopt;
    }
    SDL_Texture* texture = raster.texture.get();
    // These settings stay with the texture, which other copies share, so each copy sets all of
    // them anew.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // An opaque raster at full alpha covers what is below, so the blending can be spared.
    SDL_SetTextureBlendMode(texture, raster.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    return Rects{carried(target, inked, {0, 0, raster.ink.w, raster.ink.h}), target};
}

Image disc_image(int radius) {
    Image image = make_image(2 * radius, 2 * radius);
    for (int y = 0; image && y < image->h; ++y) {
        const auto row = row_of(*image, y);
        for (int x = 0; x < image->w; ++x) {
            // How far the pixel's centre lies within the edge. Half a pixel more makes it a share
            // of cover: 0.5 right on the edge, and limited by paint_of to 0 outside and 1 inside,
            // which smooths the rim.
            const double inside = radius - std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            row[x] = paint_of(white, inside + 0.5);
        }
    }
    return image;
}

// For colours already multiplied by their alpha: the source is added as it is, and what lies below
// is weakened by the source's alpha.
SDL_BlendMode premultiplied_blending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Alpha 0 would divide by zero and 255 changes nothing, so both are left alone. A channel of 64 at
// alpha 128 becomes 127; the limit of 255 is for channels greater than their alpha.
void unmultiply(SDL_Color& pixel) {
    if (pixel.a != 0 && pixel.a != 255) {
        for (Uint8* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<Uint8>(std::min(255, *channel * 255 / pixel.a));
        }
    }
}

} // namespace

// Two operations are equal when they are of the same kind and their fields are equal, which is
// what hold relies on.
struct Painter::Op
    : std::variant<Clip, Clear, Fill, Gradient, Rounded, Convex, Copy, TurnedCopy, SurfaceCopy> {
    using variant::variant;
};

SDL_Color paint_of(Color color, double alpha) {
    // Written so that a NaN counts as 0 too. An alpha of 0.4 gives 102.
    const double opacity = alpha > 0 ? std::min(alpha, 1.0) : 0;
    return {red_of(color), green_of(color), blue_of(color),
            static_cast<Uint8>(std::lround(opacity * 255))};
}

Painter::Painter(SDL_Renderer* sdl_renderer) : renderer(sdl_renderer) {}

Painter::~Painter() = default;

void Painter::set_clip(const SDL_Rect& area) {
    // Kept up to date even when the operation is held back, because the methods that paint cut by
    // this copy of the clip; SDL hears of it only when painting is due.
    clip = area;
    if (!hold(Clip{area})) {
        SDL_RenderSetClipRect(renderer, &clip);
    }
}

void Painter::clear(SDL_Color paint) {
    if (!hold(Clear{paint})) {
        SDL_SetRenderDrawColor(renderer, paint.r, paint.g, paint.b, paint.a);
        SDL_RenderClear(renderer);
    }
}

void Painter::fill(const SDL_Rect& area, SDL_Color paint) {
    if (!hold(Fill{area, paint})) {
        paint_fill(area, paint);
    }
}

// Fills without noting it, for use within an operation that is noted already.
void Painter::paint_fill(const SDL_Rect& area, SDL_Color paint) {
    const SDL_Rect visible = intersection(area, clip);
    if (SDL_RectEmpty(&visible) || paint.a == 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, paint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, paint.r, paint.g, paint.b, paint.a);
    SDL_RenderFillRect(renderer, &visible);
}

void Painter::fill_gradient(const SDL_Rect& area, const Corners& colors, double alpha) {
    if (hold(Gradient{area, colors, alpha})) {
        return;
    }
    // Only the visible part is painted, but its colours are still worked out from the whole area,
    // so clipping does not shift the gradient.
    const auto [left, top, width, height] = intersection(area, clip);
    const auto paint_at = [&](double x, double y) {
        return paint_of(gradient_at(area, colors, {x, y}), alpha);
    };
    // Must come before the first colour is worked out: an empty area ends here instead of dividing
    // by its zero size.
    if (width == 0) {
        return;
    }
    // Without a GPU, rows of one colour each are many times faster than shaded triangles.
    if (colors[0] == colors[1] && colors[2] == colors[3]) {
        // Four equal corners need one fill of the full height; otherwise each row gets the colour
        // at its middle. The left edge serves for the whole row, since the colour does not change
        // across.
        const int band = colors[0] == colors[3] ? height : 1;
        for (int y = top; y < top + height; y += band) {
            paint_fill({left, y, width, band}, paint_at(left, y + 0.5));
        }
        return;
    }
    const auto vertex = [&](double across, double down) {
        const Point point{left + across * width, top + down * height};
        return vertex_at(point, paint_at(point.x, point.y));
    };
    // Four triangles about the centre give every corner the same weight; two would not.
    const std::array vertices{vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1),
                              vertex(0.5, 0.5)};
    constexpr std::array fan{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), vertices.size(), fan.data(), fan.size());
}

void Painter::fill_rounded(const SDL_Rect& area, int radius, SDL_Color paint) {
    if (hold(Rounded{area, radius, paint})) {
        return;
    }
    const auto [x, y, width, height] = area;
    // At most half of either side, or the corners would overlap: 100 by 40 with a radius of 30
    // gets 20.
    const int r = std::min({radius, width / 2, height / 2});
    // The three strips do not overlap each other or the corners, so a translucent paint is laid on
    // each pixel once.
    paint_fill({x + r, y, width - 2 * r, r}, paint);
    paint_fill({x, y + r, width, height - 2 * r}, paint);
    paint_fill({x + r, y + height - r, width - 2 * r, r}, paint);
    if (r == 0 || !shows(area)) {
        return;
    }
    for (const int right : {0, 1}) {
        for (const int bottom : {0, 1}) {
            // The whole disc is placed in the corner, but just its outer quarter shows. With a
            // width of 100 and r of 20, the right-hand discs span 60 to 100 and their parts 80 to
            // 100.
            paint_copy(disc(r),
                       {x + right * (width - 2 * r), y + bottom * (height - 2 * r), 2 * r, 2 * r},
                       {x + right * (width - r), y + bottom * (height - r), r, r}, paint);
        }
    }
}

void Painter::fill_convex(std::span<const Point> points, SDL_Color paint) {
    // Takes in the first four points at most.
    Convex shape{.count = std::min(points.size(), std::size_t{4}), .paint = paint};
    std::copy_n(points.begin(), shape.count, shape.points.begin());
    if (hold(shape)) {
        return;
    }
    // The software renderer's arithmetic overflows on triangles much larger than any screen.
    const Rect safe = Rect{}.grown(10'000);
    const auto corners = std::span(shape.points).first(shape.count);
    if (SDL_RectEmpty(&clip) ||
        !std::all_of(corners.begin(), corners.end(), [&](Point p) { return safe.contains(p); })) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // A fan from the first corner: four points make the triangles 0, 1, 2 and 0, 2, 3, and fewer
    // than three make none. This fills the right shape only if it is convex.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        const std::array triangle{vertex_at(corners[0], paint), vertex_at(corners[i - 1], paint),
                                  vertex_at(corners[i], paint)};
        SDL_RenderGeometry(renderer, nullptr, triangle.data(), triangle.size(), nullptr, 0);
    }
}

void Painter::copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                   SDL_Color tint) {
    if (!hold(Copy{&raster, raster.texture.get(), whole, part, tint})) {
        paint_copy(raster, whole, part, tint);
    }
}

void Painter::paint_copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                         SDL_Color tint) {
    // Clipped here, or the software renderer would stretch all that lies off the screen too.
    if (const auto rects = prepare(raster, whole, intersection(part, clip), tint)) {
        SDL_RenderCopy(renderer, raster.texture.get(), &rects->source, &rects->target);
    }
}

void Painter::copy_turned(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                          SDL_Color tint, double degrees, Point pivot) {
    if (hold(TurnedCopy{{&raster, raster.texture.get(), whole, part, tint}, degrees, pivot})) {
        return;
    }
    // The software renderer turns a copy of the full size, however little of it shows.
    constexpr int longest_side = 8192;
    // `part` is not cut by the clip here, as turning can bring in what lay outside it; the clip
    // set in SDL cuts the result.
    const auto rects = prepare(raster, whole, part, tint);
    if (!rects || SDL_RectEmpty(&clip) || std::max(part.w, part.h) > longest_side) {
        return;
    }
    // SDL counts the centre from the target's corner, which prepare may have moved by trimming to
    // the ink: a pivot at 150 with a target at 120 becomes 30.
    const SDL_Point centre{static_cast<int>(std::lround(pivot.x)) - rects->target.x,
                           static_cast<int>(std::lround(pivot.y)) - rects->target.y};
    // Undoes the unblended mode that prepare chooses for an opaque raster.
    SDL_SetTextureBlendMode(raster.texture.get(), SDL_BLENDMODE_BLEND);
    // SDL turns clockwise for positive angles, so with the sign changed positive degrees turn
    // anticlockwise.
    SDL_RenderCopyEx(renderer, raster.texture.get(), &rects->source, &rects->target, -degrees,
                     &centre, SDL_FLIP_NONE);
}

void Painter::copy_surface(const SurfaceCopy& copy) {
    if (!hold(copy)) {
        paint_surface(copy);
    }
}

void Painter::paint_surface(const SurfaceCopy& copy) {
    const Uint8 opacity = copy.opacity;
    // SDL reports here whether the renderer can blend this way; anything but 0 leads to the slower
    // path below.
    if (SDL_SetTextureBlendMode(copy.texture, premultiplied_blending()) == 0) {
        // The colours hold their alpha already, so they must fade together with it; fading the
        // alpha alone would leave them too bright.
        SDL_SetTextureColorMod(copy.texture, opacity, opacity, opacity);
        SDL_SetTextureAlphaMod(copy.texture, opacity);
        SDL_RenderCopy(renderer, copy.texture, &copy.source, &copy.target);
        return;
    }
    // The software renderer cannot blend that way, but reading its pixels back is cheap.
    const Image image = read_unmultiplied(copy);
    // A failed read gives a null image, from which no texture is made, and nothing is painted. The
    // image holds just the source's area, hence no source rectangle below.
    if (const Texture plain{SDL_CreateTextureFromSurface(renderer, image.get())}) {
        SDL_SetTextureAlphaMod(plain.get(), opacity);
        SDL_RenderCopy(renderer, plain.get(), nullptr, &copy.target);
    }
}

Image Painter::read_unmultiplied(const SurfaceCopy& copy) {
    const SDL_Rect& source = copy.source;
    // Alpha comes last in this order too, and no conversion is needed on the way in or out.
    Image image(SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, SDL_PIXELFORMAT_BGRA32));
    if (!image) {
        return nullptr;
    }
    SDL_Texture* previous_target = SDL_GetRenderTarget(renderer);
    // Pixels are read from the current target, so the texture becomes that for a moment. The
    // previous one must come back, or all later painting would land on the surface.
    SDL_SetRenderTarget(renderer, copy.texture);
    SDL_RenderReadPixels(renderer, &source, SDL_PIXELFORMAT_BGRA32, image->pixels, image->pitch);
    SDL_SetRenderTarget(renderer, previous_target);
    // Set again from the painter's own copy, so that it holds whatever the changes of target did
    // to it.
    SDL_RenderSetClipRect(renderer, &clip);
    for (int y = 0; y < image->h; ++y) {
        const auto row = row_of(*image, y);
        std::for_each(row.begin(), row.end(), unmultiply);
    }
    return image;
}

// Defined here, where Op is complete, as the lists of operations need it to be.
Painter::Record::Record() = default;
Painter::Record::~Record() = default;

void Painter::begin(Record& record, bool may_hold) {
    // The record just finished becomes the one to compare with, and the older one is emptied for
    // reuse.
    std::swap(record.ops, record.last_ops);
    record.ops.clear();
    record.lost = false;
    // Without a known last record there is nothing to match, so every operation is painted at
    // once.
    record.holding = record.last_known && may_hold && !paint_always;
    record.holding_surfaces = false;
    recording = &record;
}

// Returns true when all was held back, so nothing of this record was painted.
bool Painter::end(Record& record) {
    recording = nullptr;
    // The count matters as well: if the last record had five operations and this one stops after
    // the first three, all three were held, yet the pictures differ and they must be painted.
    const bool same = record.holding && record.ops.size() == record.last_ops.size();
    if (!same) {
        catch_up(record);
        ++record.painted;
    }
    record.holding = false;
    record.holding_surfaces = false;
    // A record that was forgotten while it was being made cannot serve the next one for
    // comparison.
    record.last_known = !record.lost;
    return same;
}

void Painter::catch_up(Record& record) {
    if (!record.holding) {
        return;
    }
    // Cleared first, so that a second call for the same record paints nothing again.
    record.holding = false;
    record.holding_surfaces = false;
    // Painting the held operations runs set_clip again and overwrites the clip. The latest one
    // must return, above all when the operation that differs is itself a clip: set_clip has stored
    // it already and hands this field to SDL next.
    const SDL_Rect now = clip;
    for (const Op& op : record.ops) {
        paint(op);
    }
    clip = now;
}

void Painter::forget(Record& record) {
    // What is held back may be gone too; it is not painted, and neither is this one known.
    record.holding = false;
    record.holding_surfaces = false;
    record.last_known = false;
    record.lost = true;
}

void Painter::begin_picture() {
    // Each begin needs its end before the other record begins, since there is one `recording`
    // pointer and either end clears it.
    begin(picture, true);
}

void Painter::paint_picture(bool on_picture) {
    // With false, what follows is painted at once and not noted, until a call with true goes on
    // with the same record.
    recording = on_picture ? &picture : nullptr;
}

bool Painter::end_picture() {
    return end(picture);
}

void Painter::forget_picture() {
    // Both records go, so the next picture and the next window are painted in full.
    forget(picture);
    forget(window);
}

void Painter::begin_window(bool kept) {
    // When not `kept`, the window is painted in full even if its operations are the same as
    // before.
    begin(window, kept);
}

void Painter::end_window() {
    end(window);
}

// Notes the operation and says whether the caller may leave it unpainted. With no record under
// way, it is neither noted nor held.
bool Painter::hold(const Op& op) {
    if (!recording) {
        return false;
    }
    Record& record = *recording;
    record.ops.push_back(op);
    if (!record.holding) {
        return false;
    }
    const std::size_t at = record.ops.size() - 1;
    // Compared with the operation at the same place in the last record, so one inserted early ends
    // the holding from there on.
    if (at < record.last_ops.size() && record.last_ops[at] == op) {
        record.holding_surfaces |= std::holds_alternative<SurfaceCopy>(op);
        return true;
    }
    // Taken out while the others are caught up, since the caller paints it after the false; left
    // in, it would be painted twice.
    record.ops.pop_back();
    catch_up(record);
    record.ops.push_back(op);
    return false;
}

void Painter::paint(const Op& op) {
    // With no recording, hold returns false, so the methods called below paint the operation
    // instead of noting it a second time.
    Record* const was_recording = std::exchange(recording, nullptr);
    std::visit(
        [&](const auto& step) {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, Clip>) {
                set_clip(step.area);
            } else if constexpr (std::is_same_v<Step, Clear>) {
                clear(step.paint);
            } else if constexpr (std::is_same_v<Step, Fill>) {
                paint_fill(step.area, step.paint);
            } else if constexpr (std::is_same_v<Step, Gradient>) {
                fill_gradient(step.area, step.colors, step.alpha);
            } else if constexpr (std::is_same_v<Step, Rounded>) {
                fill_rounded(step.area, step.radius, step.paint);
            } else if constexpr (std::is_same_v<Step, Convex>) {
                fill_convex(std::span(step.points).first(step.count), step.paint);
            } else if constexpr (std::is_same_v<Step, Copy>) {
                // The raster is reached by its address, so it must still live when a held copy is
                // caught up.
                paint_copy(*step.raster, step.whole, step.part, step.tint);
            } else if constexpr (std::is_same_v<Step, TurnedCopy>) {
                const Copy& copy = step.copy;
                copy_turned(*copy.raster, copy.whole, copy.part, copy.tint, step.degrees,
                            step.pivot);
            } else {
                // SurfaceCopy, the one kind left.
                paint_surface(step);
            }
        },
        static_cast<const Op::variant&>(op));
    recording = was_recording;
}

void Painter::forget_textures() {
    // The discs are made again when next needed. The records go with them, or an equal picture
    // would be held back although its textures are gone.
    discs.clear();
    forget_picture();
}

const Raster& Painter::disc(int radius) {
    constexpr int largest_radius = 512;
    // A larger corner uses the disc of 512, which paint_copy stretches to the size asked for; this
    // bounds the size of the textures.
    radius = std::min(radius, largest_radius);
    // Each radius is drawn once and then found here, also by the other three corners of the same
    // shape.
    const Raster* known = discs.find(radius);
    return known ? *known
                 : discs.add(radius, make_raster(renderer, draft_raster(disc_image(radius))));
}

} // namespace tolvane
