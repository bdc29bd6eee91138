#include "platform/painter.h"

#include <cmath>
#include <optional>

namespace tolvane {
namespace {

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{};
}

Color mix(Color from, Color to, double share) {
    const auto channel = [&](auto of) {
        return static_cast<Color>(std::lround(std::lerp(of(from), of(to), share)));
    };
    return rgb(channel(red_of), channel(green_of), channel(blue_of));
}

/// The colour at `pixel` of a gradient that spans `area`.
Color gradient_at(const SDL_Rect& area, const Corners& colors, Point pixel) {
    const double across = (pixel.x - area.x) / area.w;
    return mix(mix(colors[0], colors[1], across), mix(colors[3], colors[2], across),
               (pixel.y - area.y) / area.h);
}

SDL_Vertex vertex_at(Point point, SDL_Color paint) {
    return {{static_cast<float>(point.x), static_cast<float>(point.y)}, paint, {}};
}

/// `area` of the rectangle `from`, carried to the same place in `to`. It never shrinks to nothing.
SDL_Rect carried(const SDL_Rect& area, const SDL_Rect& from, const SDL_Rect& to) {
    const auto x = [&](int at) { return std::lround(1.0 * (at - from.x) * to.w / from.w); };
    const auto y = [&](int at) { return std::lround(1.0 * (at - from.y) * to.h / from.h); };
    const long left = std::min<long>(x(area.x), to.w - 1);
    const long top = std::min<long>(y(area.y), to.h - 1);
    return {to.x + static_cast<int>(left), to.y + static_cast<int>(top),
            std::max(1, static_cast<int>(x(area.x + area.w) - left)),
            std::max(1, static_cast<int>(y(area.y + area.h) - top))};
}

struct Copy {
    SDL_Rect source;
    SDL_Rect target;
};

/// Readies the raster's texture, and works out which of it lands where. Nothing if none does.
std::optional<Copy> prepare(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                            SDL_Color tint) {
    if (!raster.texture || tint.a == 0 || SDL_RectEmpty(&whole)) {
        return std::nullopt;
    }
    const SDL_Rect inked = carried(raster.ink, {0, 0, raster.width, raster.height}, whole);
    const SDL_Rect target = intersection(inked, part);
    if (SDL_RectEmpty(&target)) {
        return std::nullopt;
    }
    SDL_Texture* texture = raster.texture.get();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, raster.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    return Copy{carried(target, inked, {0, 0, raster.ink.w, raster.ink.h}), target};
}

Image disc_image(int radius) {
    Image image = make_image(2 * radius, 2 * radius);
    for (int y = 0; image && y < image->h; ++y) {
        const auto row = row_of(*image, y);
        for (int x = 0; x < image->w; ++x) {
            const double inside = radius - std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            row[x] = paint_of(white, inside + 0.5);
        }
    }
    return image;
}

} // namespace

SDL_Color paint_of(Color color, double alpha) {
    const double opacity = alpha > 0 ? std::min(alpha, 1.0) : 0;
    return {red_of(color), green_of(color), blue_of(color),
            static_cast<Uint8>(std::lround(opacity * 255))};
}

Painter::Painter(SDL_Renderer* sdl_renderer) : renderer(sdl_renderer) {}

void Painter::set_clip(const SDL_Rect& area) {
    clip = area;
    SDL_RenderSetClipRect(renderer, &clip);
}

void Painter::fill(const SDL_Rect& area, SDL_Color paint) {
    const SDL_Rect visible = intersection(area, clip);
    if (SDL_RectEmpty(&visible) || paint.a == 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, paint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, paint.r, paint.g, paint.b, paint.a);
    SDL_RenderFillRect(renderer, &visible);
}

void Painter::fill_gradient(const SDL_Rect& area, const Corners& colors, double alpha) {
    const auto [left, top, width, height] = intersection(area, clip);
    const auto paint_at = [&](double x, double y) {
        return paint_of(gradient_at(area, colors, {x, y}), alpha);
    };
    if (width == 0) {
        return;
    }
    // Without a GPU, rows of one colour each are many times faster than shaded triangles.
    if (colors[0] == colors[1] && colors[2] == colors[3]) {
        const int band = colors[0] == colors[3] ? height : 1;
        for (int y = top; y < top + height; y += band) {
            fill({left, y, width, band}, paint_at(left, y + 0.5));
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
    const auto [x, y, width, height] = area;
    const int r = std::min({radius, width / 2, height / 2});
    fill({x + r, y, width - 2 * r, r}, paint);
    fill({x, y + r, width, height - 2 * r}, paint);
    fill({x + r, y + height - r, width - 2 * r, r}, paint);
    if (r == 0 || !shows(area)) {
        return;
    }
    for (const int right : {0, 1}) {
        for (const int bottom : {0, 1}) {
            copy(disc(r),
                 {x + right * (width - 2 * r), y + bottom * (height - 2 * r), 2 * r, 2 * r},
                 {x + right * (width - r), y + bottom * (height - r), r, r}, paint);
        }
    }
}

void Painter::fill_convex(std::span<const Point> points, SDL_Color paint) {
    // The software renderer's arithmetic overflows on triangles much larger than any screen.
    const Rect safe = Rect{}.grown(10'000);
    if (SDL_RectEmpty(&clip) ||
        !std::all_of(points.begin(), points.end(), [&](Point p) { return safe.contains(p); })) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 2; i < points.size(); ++i) {
        const std::array corners{vertex_at(points[0], paint), vertex_at(points[i - 1], paint),
                                 vertex_at(points[i], paint)};
        SDL_RenderGeometry(renderer, nullptr, corners.data(), corners.size(), nullptr, 0);
    }
}

void Painter::copy(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                   SDL_Color tint) {
    // Clipped here, or the software renderer would stretch all that lies off the screen too.
    if (const auto rects = prepare(raster, whole, intersection(part, clip), tint)) {
        SDL_RenderCopy(renderer, raster.texture.get(), &rects->source, &rects->target);
    }
}

void Painter::copy_turned(const Raster& raster, const SDL_Rect& whole, const SDL_Rect& part,
                          SDL_Color tint, double degrees, Point pivot) {
    // The software renderer turns a copy of the full size, however little of it shows.
    constexpr int longest_side = 8192;
    const auto rects = prepare(raster, whole, part, tint);
    if (!rects || SDL_RectEmpty(&clip) || std::max(part.w, part.h) > longest_side) {
        return;
    }
    const SDL_Point centre{static_cast<int>(std::lround(pivot.x)) - rects->target.x,
                           static_cast<int>(std::lround(pivot.y)) - rects->target.y};
    SDL_SetTextureBlendMode(raster.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopyEx(renderer, raster.texture.get(), &rects->source, &rects->target, -degrees,
                     &centre, SDL_FLIP_NONE);
}

const Raster& Painter::disc(int radius) {
    constexpr int largest_radius = 512;
    radius = std::min(radius, largest_radius);
    const Raster* known = discs.find(radius);
    return known ? *known
                 : discs.add(radius, make_raster(renderer, draft_raster(disc_image(radius))));
}

} // namespace tolvane
