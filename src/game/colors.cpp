/*
 * Lightens text colours that are too dark to read.
 */
#include "game/colors.h"

#include <algorithm>

namespace tolvane {
namespace {

constexpr double brightness(Color color) {
    return 0.299 * red_of(color) + 0.587 * green_of(color) + 0.114 * blue_of(color);
}

} // namespace

// Purple has a brightness of about 53 against red's 76, so it becomes (228, 100, 228); red itself
// becomes (255, 100, 100).
Color legible(Color color) {
    if (brightness(color) > brightness(red)) {
        return color;
    }
    const auto lighten = [](Color channel) { return std::min<Color>(channel + 100, 255); };
    return rgb(lighten(red_of(color)), lighten(green_of(color)), lighten(blue_of(color)));
}

} // namespace tolvane
