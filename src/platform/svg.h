// Turning SVG documents into pixels.
#pragma once

#include "platform/sdl.h"

#include <string_view>

namespace tolvane {

/// One of the frames that stand side by side in `svg`, and how it is wanted.
struct SvgFrame {
    std::string_view svg;
    int frames = 1;
    int frame = 0;
    int width = 0; ///< In pixels.
    int height = 0;
    bool flip_x = false;
    bool flip_y = false;
};

/// The frame's edges fall exactly on the image's. Null for a document that cannot be read. May be
/// called on any thread.
Image rasterise(const SvgFrame& wanted);

} // namespace tolvane
