/*
 * Checks that rasters kept on disk come back pixel for pixel, and that the store says it has none
 * when the frame differs, the file is damaged or the raster was dropped to make room. The tests
 * rasterise a small drawing, save it, and then work on the cache directory itself: they cut files,
 * count them and set their times. The last test goes through the whole canvas and compares a
 * picture painted with an empty cache, with a filled one and with none.
 */
#include "platform/raster_store.h"
#include "support/picture/picture.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view rings = R"(<svg viewBox="0 0 30 20">
    <circle cx="10" cy="10" r="8" fill="#e33"/><circle cx="20" cy="10" r="6" fill="#3e3"/></svg>)";
// Differs from rings in one colour and has the same length, so only the content can tell them
// apart.
constexpr std::string_view rings_in_blue = R"(<svg viewBox="0 0 30 20">
    <circle cx="10" cy="10" r="8" fill="#33e"/><circle cx="20" cy="10" r="6" fill="#3e3"/></svg>)";

bool same_pixels(const RasterDraft& a, const RasterDraft& b) {
    // The sizes are compared first, so that the rows read below exist in both. Rows are compared
    // one at a time, at 4 bytes a pixel, and only inside the ink.
    const SDL_Rect& ink = a.raster.ink;
    if (a.raster.width != b.raster.width || a.raster.height != b.raster.height ||
        !SDL_RectEquals(&ink, &b.raster.ink) || a.raster.opaque != b.raster.opaque ||
        a.pixels->format->format != b.pixels->format->format) {
        return false;
    }
    for (int y = 0; y < ink.h; ++y) {
        if (std::memcmp(a.ink_row(y), b.ink_row(y), 4 * ink.w) != 0) {
            return false;
        }
    }
    return true;
}

std::vector<fs::path> kept_in(const fs::path& directory) {
    std::vector<fs::path> files;
    // With an error code, a directory that does not exist gives an empty list instead of an
    // exception.
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(directory, none)) {
        files.push_back(entry.path());
    }
    return files;
}

TEST(RasterStore, GivesBackALargeRasterJustAsItWasMade) {
    TemporaryDirectory cache;
    // This subdirectory does not exist yet: loading from it must simply find nothing, and saving
    // must create it.
    const RasterStore store(cache.path / "rasters");
    const SvgFrame frame{.svg = rings, .width = 600, .height = 400};
    EXPECT_TRUE(RasterStore::worth_keeping(frame));
    EXPECT_FALSE(RasterStore::worth_keeping({.svg = rings, .width = 120, .height = 80}));
    EXPECT_FALSE(store.load(frame));

    const RasterDraft made = draft_raster(rasterise(frame));
    store.save(frame, made);
    const std::optional<RasterDraft> kept = store.load(frame);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(same_pixels(*kept, made));

    struct Other {
        const char* what;
        SvgFrame frame;
    };
    // Each of these differs from the saved frame in one property alone, so each property must be
    // part of what identifies a raster.
    for (const auto& [what, other] : {
             Other{"another size", {.svg = rings, .width = 601, .height = 400}},
             Other{"another picture", {.svg = rings_in_blue, .width = 600, .height = 400}},
             Other{"another frame", {.svg = rings, .frames = 2, .width = 600, .height = 400}},
             Other{"flipped", {.svg = rings, .width = 600, .height = 400, .flip_x = true}},
         }) {
        EXPECT_FALSE(store.load(other)) << what;
    }
    EXPECT_FALSE(RasterStore().load(frame)) << "a store without a directory keeps nothing";
}

TEST(RasterStore, TakesADamagedFileForNone) {
    TemporaryDirectory cache;
    const RasterStore store(cache.path);
    const SvgFrame frame{.svg = rings, .width = 600, .height = 400};
    store.save(frame, draft_raster(rasterise(frame)));
    const std::vector<fs::path> files = kept_in(cache.path);
    ASSERT_EQ(files.size(), 1);
    const auto size = fs::file_size(files[0]);
    // The file loses its last byte, is cut to 20 bytes, grows by a few, or keeps its size with
    // four bytes changed. The last case cannot be noticed from the length.
    for (const auto& damage :
         {std::function([&] { fs::resize_file(files[0], size - 1); }),
          std::function([&] { fs::resize_file(files[0], 20); }),
          std::function([&] { std::ofstream(files[0], std::ios::app) << "more"; }),
          std::function([&] {
              // Opened for reading as well, because writing alone would empty the file first.
              std::fstream file(files[0], std::ios::in | std::ios::out);
              file.seekp(40) << "\x7f\x7f\x7f\x7f";
          })}) {
        // Saving again must replace the file damaged in the round before, under the same name, or
        // the next damage would not start from a whole one.
        store.save(frame, draft_raster(rasterise(frame)));
        damage();
        EXPECT_FALSE(store.load(frame));
    }
}

TEST(RasterStore, DropsThoseUsedLeastLatelyWhenFull) {
    TemporaryDirectory cache;
    const auto frame = [](int width) {
        return SvgFrame{.svg = rings, .width = width, .height = 400};
    };
    const auto now = fs::file_time_type::clock::now();
    // The clock of the file system may be too coarse to tell the files apart by itself.
    const auto save_as_of = [&](const RasterStore& store, int width, std::chrono::hours ago) {
        // Finds the new file by comparing the directory before and after, and sets back the time
        // of that one only. Files already there keep theirs, including a time renewed by a load.
        const std::vector<fs::path> before = kept_in(cache.path);
        store.save(frame(width), draft_raster(rasterise(frame(width))));
        for (const fs::path& file : kept_in(cache.path)) {
            if (std::ranges::find(before, file) == before.end()) {
                fs::last_write_time(file, now - ago);
            }
        }
    };
    save_as_of(RasterStore(cache.path), 600, std::chrono::hours(3));
    // There is room for two and a half files of this size, so the third save must drop one. By
    // then 600 is the older file but was loaded since, so 601, last used two hours ago, has to go.
    const RasterStore store(cache.path, fs::file_size(kept_in(cache.path).at(0)) * 5 / 2);
    save_as_of(store, 601, std::chrono::hours(2));
    EXPECT_TRUE(store.load(frame(600))) << "so it was used lately";
    save_as_of(store, 602, std::chrono::hours(0));

    EXPECT_EQ(kept_in(cache.path).size(), 2);
    EXPECT_TRUE(store.load(frame(600)));
    EXPECT_FALSE(store.load(frame(601)));
    EXPECT_TRUE(store.load(frame(602)));
}

TEST(RasterStore, APictureFromKeptRastersIsTheSameAsOneRasterisedAnew) {
    TemporaryDirectory cache;
    const Sprite backdrop{.svg = rings, .width = 1200, .height = 800};
    const auto paint = [&](Picture& picture) {
        Canvas& canvas = picture.canvas();
        canvas.begin_frame(black);
        canvas.draw_sprite(backdrop, {.part = backdrop.frame_area(), .target = {8, 0, 1208, 768}});
        canvas.end_frame();
    };
    // Starts with an empty cache and fills it with one file, which the second picture then finds.
    // The third has no cache to compare with.
    Picture first(1408, 768, cache.path);
    paint(first);
    EXPECT_EQ(kept_in(cache.path).size(), 1);
    Picture again(1408, 768, cache.path);
    paint(again);
    Picture without(1408, 768);
    paint(without);
    EXPECT_TRUE(again.same_pixels(first));
    EXPECT_TRUE(again.same_pixels(without));
    // Some black and some other colour must be there, or three empty pictures would pass as equal.
    EXPECT_GT(without.count({8, 0, 1208, 768}, black), 0);
    EXPECT_LT(without.count({8, 0, 1208, 768}, black), 1200 * 768);
}

} // namespace
} // namespace tolvane
