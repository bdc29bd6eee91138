// The real canvas without a display, for tests that look at what was drawn. Link `picture`.
#pragma once

#include "engine/canvas.h"

#include <filesystem>

namespace tolvane {

class SdlCanvas;

/// Hand `canvas()` to `HeadlessHost::host_with`. What is read and saved is the last frame ended.
class Picture {
public:
    /// Stands for a window of this many pixels. Large sprites are kept rasterised in
    /// `raster_directory`, if one is given.
    explicit Picture(int width = 1408, int height = 768,
                     const std::filesystem::path& raster_directory = {});
    ~Picture();

    Canvas& canvas();

    /// The same canvas, for the platform's own tests.
    SdlCanvas& sdl_canvas();

    Color pixel(int x, int y) const;

    /// Whether the two show the same pixels everywhere.
    bool same_pixels(const Picture& other) const;

    /// How many pixels of `area` have `color`, give or take `tolerance` in each channel.
    int count(const Rect& area, Color color, int tolerance = 0) const;

    /// Writes pictures/`name`.png below the working directory.
    void save(std::string_view name) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace tolvane
