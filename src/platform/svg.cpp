#include "platform/svg.h"

#include "engine/geometry.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tolvane {
namespace {

constexpr std::string_view root_start = "<svg";

/// The value of an attribute of `tag`, ready for reading numbers from.
std::istringstream attribute(std::string_view tag, std::string_view name) {
    const std::string start = std::string(name) + '=';
    std::size_t at = tag.find(start);
    while (at != tag.npos && !SDL_isspace(tag[at - 1])) {
        at = tag.find(start, at + 1);
    }
    std::string value(at == tag.npos ? "" : tag.substr(at + start.size()));
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == ',' || c == '"' || c == '\''; }, ' ');
    return std::istringstream(value);
}

/// The area that the root element shows, in the document's units.
Rect view_box(std::string_view root) {
    const std::string_view tag = root.substr(0, root.find('>'));
    double x = 0, y = 0, width = 0, height = 0;
    if (!(attribute(tag, "viewBox") >> x >> y >> width >> height)) {
        attribute(tag, "width") >> width;
        attribute(tag, "height") >> height;
    }
    return Rect::sized(x, y, width, height);
}

/// The loader can neither crop nor stretch, so the root becomes a group in a root that does both.
Image load(std::string_view root, const Rect& box, int width, int height) {
    std::ostringstream document;
    document.precision(10);
    document << "<svg width='" << width << "' height='" << height << "' viewBox='" << box.left
             << ' ' << box.top << ' ' << box.width() << ' ' << box.height()
             << "' preserveAspectRatio='none'><g"
             << root.substr(root_start.size(), root.rfind("</svg>") - root_start.size())
             << "</g></svg>";
    const std::string text = document.str();
    const Owned<SDL_RWops, SDL_RWclose> source(
        SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
    return Image(IMG_LoadSizedSVG_RW(source.get(), 0, 0));
}

/// A stroke has one width in all directions, so a frame far out of its proportions is loaded in
/// them and stretched afterwards.
Image load_stretched(std::string_view root, const Rect& box, int width, int height) {
    const double distortion = (width / box.width()) / (height / box.height());
    if (distortion > 0.8 && distortion < 1.25) {
        return load(root, box, width, height);
    }
    const auto side = [](double pixels) {
        return static_cast<int>(std::clamp(pixels, 1.0, 2048.0));
    };
    const double scale = std::sqrt(width / box.width() * height / box.height());
    const Image even = load(root, box, side(box.width() * scale), side(box.height() * scale));
    Image stretched = make_image(width, height);
    if (SDL_SoftStretchLinear(even.get(), nullptr, stretched.get(), nullptr) != 0) {
        return nullptr;
    }
    return stretched;
}

/// Stretching mixes in the colour of transparent pixels, and black would leave a dark fringe. The
/// loader colours those beside a shape; this reaches the ones at its corners too.
void spread_colors(const SDL_Surface& image) {
    const auto is_blank = [](SDL_Color p) { return (p.r | p.g | p.b | p.a) == 0; };
    for (int y = 0; y < image.h; ++y) {
        const auto row = row_of(image, y);
        SDL_Color left{};
        for (std::size_t x = 0; x < row.size(); ++x) {
            const SDL_Color here = row[x];
            if (is_blank(here)) {
                row[x] = is_blank(left) && x + 1 < row.size() ? row[x + 1] : left;
                row[x].a = 0;
            }
            left = here;
        }
    }
}

void flip(const SDL_Surface& image, bool across, bool upside_down) {
    for (int y = 0; across && y < image.h; ++y) {
        const auto row = row_of(image, y);
        std::reverse(row.begin(), row.end());
    }
    for (int y = 0; upside_down && y < image.h / 2; ++y) {
        const auto row = row_of(image, y);
        std::swap_ranges(row.begin(), row.end(), row_of(image, image.h - 1 - y).begin());
    }
}

} // namespace

Image rasterise(const SvgFrame& wanted) {
    const std::string_view root =
        wanted.svg.substr(std::min(wanted.svg.find(root_start), wanted.svg.size()));
    const Rect all = view_box(root);
    if (!(all.width() > 0 && all.height() > 0)) {
        return nullptr;
    }
    const double frame_width = all.width() / wanted.frames;
    const Rect box =
        Rect::sized(all.left + wanted.frame * frame_width, all.top, frame_width, all.height());
    Image image = load_stretched(root, box, wanted.width, wanted.height);
    if (image) {
        spread_colors(*image);
        flip(*image, wanted.flip_x, wanted.flip_y);
    }
    return image;
}

} // namespace tolvane
