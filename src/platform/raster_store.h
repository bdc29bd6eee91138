// Large sprites as they were rasterised, kept on disk so that a later start shows them without
// rasterising them again. The cache can be deleted at any time.
#pragma once

#include "platform/raster.h"
#include "platform/svg.h"

#include <filesystem>
#include <optional>

namespace tolvane {

class RasterStore {
public:
    /// Keeps rasters in `directory`, at most `most_bytes` of them; none with an empty one.
    explicit RasterStore(std::filesystem::path directory = {},
                         std::uintmax_t most_bytes = std::uintmax_t{64} << 20);

    /// Whether a raster of this size is worth keeping.
    static bool worth_keeping(const SvgFrame& wanted);

    /// The frame as it was rasterised and drafted earlier; nothing when it is not kept, or its
    /// file is damaged.
    std::optional<RasterDraft> load(const SvgFrame& wanted) const;
    /// Keeps `draft`, which is `wanted` rasterised. Drops the rasters used least lately when there
    /// are too many. Failing to write is no error: the raster is made again next time.
    void save(const SvgFrame& wanted, const RasterDraft& draft) const;

private:
    std::filesystem::path path_of(std::uint64_t key) const;
    void drop_the_oldest() const;

    std::filesystem::path directory;
    std::uintmax_t most_bytes;
};

} // namespace tolvane
