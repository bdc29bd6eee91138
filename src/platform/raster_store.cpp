/*
 * Keeps drafts of rasterised SVG frames on disk, one file each, so that they need not be
 * rasterised again. A digest of everything that shapes the pixels names the file, which holds a
 * header and then the ink's rows without gaps. `save` writes such a file and then deletes the
 * least recently used ones until the rest fit the limit. `load` maps the file, checks it against
 * the wanted frame, and returns a draft that points into the mapping. Whatever goes wrong in
 * `load` gives no draft, and a failed `save` leaves no new file, so the caller can always
 * rasterise instead.
 */
#include "platform/raster_store.h"

#include <SDL_image.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

/// Changed whenever what is kept, or how, changes.
constexpr std::uint64_t format = 1;
constexpr std::array<char, 8> magic{'T', 'O', 'L', 'V', 'R', 'G', 'B', 'A'};
// Counted over the whole frame, not its ink: 256 by 256 is just enough, while 300 by 200, at
// 60000, is not.
constexpr int smallest_kept_pixels = 256 * 256;

// Written and read back as raw memory, so a change to its fields or their order changes the file,
// and `format` has to change with it. The fields fill 48 bytes without padding, and the pixels
// follow directly.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::int32_t width, height;
    SDL_Rect ink;
    Uint32 format;
    Uint32 opaque;
};

/// FNV-1a, which is plenty to tell apart a few dozen pictures.
struct Digest {
    std::uint64_t value = 14695981039346656037u;

    void add(std::string_view bytes) {
        for (const char byte : bytes) {
            value = (value ^ static_cast<unsigned char>(byte)) * 1099511628211u;
        }
    }
    // The braces make a `string_view` of the number's eight bytes, so this calls the other `add`.
    void add(std::uint64_t number) { add({reinterpret_cast<const char*>(&number), sizeof number}); }
};

/// Everything that the pixels depend on, the rasteriser's own version included.
std::uint64_t key_of(const SvgFrame& wanted) {
    const SDL_version* loader = IMG_Linked_Version();
    Digest digest;
    digest.add(wanted.svg);
    for (const std::uint64_t number :
         {format, std::uint64_t{wanted.svg.size()}, std::uint64_t(wanted.frames),
          std::uint64_t(wanted.frame), std::uint64_t(wanted.width), std::uint64_t(wanted.height),
          std::uint64_t{wanted.flip_x}, std::uint64_t{wanted.flip_y},
          std::uint64_t{loader->major} << 16 | loader->minor << 8 | loader->patch}) {
        digest.add(number);
    }
    return digest.value;
}

using File = Owned<std::FILE, std::fclose>;

/// What shows of the draft, as runs of bytes: one for each row, or a single one when the rows
/// follow each other without a gap.
template <class Visit>
bool each_ink_run(const RasterDraft& draft, Visit visit) {
    const SDL_Rect& ink = draft.raster.ink;
    const std::size_t row = std::size_t{4} * static_cast<std::size_t>(ink.w);
    const int pitch = draft.pixels->pitch;
    // Ink 300 wide has rows of 1200 bytes. At a pitch of 1200 it goes out in one run; within an
    // image 400 wide, at a pitch of 1600, each row is a run of its own.
    if (row == static_cast<std::size_t>(pitch)) {
        return visit(draft.ink_row(0), row * static_cast<std::size_t>(ink.h));
    }
    for (int y = 0; y < ink.h; ++y) {
        if (!visit(draft.ink_row(y), row)) {
            return false;
        }
    }
    return true;
}

/// A file mapped into memory, for as long as the last copy of it is kept.
std::shared_ptr<const void> map_file(const fs::path& path, std::size_t& size) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    struct stat status {};
    void* mapped = MAP_FAILED;
    // An empty file is turned away here, since a mapping of no bytes fails.
    if (fstat(file, &status) == 0 && status.st_size > 0) {
        size = static_cast<std::size_t>(status.st_size);
        mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    }
    // The mapping outlives the descriptor, so this is right whether or not it succeeded.
    close(file);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    // `size` is captured by value, because `munmap` needs the length long after the caller's
    // variable is gone.
    return {mapped, [size](const void* start) { munmap(const_cast<void*>(start), size); }};
}

bool is_sound(const Header& header, const SvgFrame& wanted, std::uint64_t key) {
    const SDL_Rect whole{0, 0, wanted.width, wanted.height};
    SDL_Rect inside{};
    // The key is compared although it also names the file, in case a file was renamed or copied.
    // The ink must lie wholly within the frame; an empty one fails too, since `SDL_IntersectRect`
    // is then false. So its width and height are positive when `load` computes the size from them.
    return header.magic == magic && header.key == key && header.width == wanted.width &&
           header.height == wanted.height &&
           (header.format == SDL_PIXELFORMAT_RGB888 || header.format == SDL_PIXELFORMAT_ARGB8888) &&
           SDL_IntersectRect(&header.ink, &whole, &inside) && inside.x == header.ink.x &&
           inside.y == header.ink.y && inside.w == header.ink.w && inside.h == header.ink.h;
}

} // namespace

RasterStore::RasterStore(fs::path where, std::uintmax_t bytes)
    : directory(std::move(where)), most_bytes(bytes) {}

bool RasterStore::worth_keeping(const SvgFrame& wanted) {
    return wanted.width * wanted.height >= smallest_kept_pixels;
}

fs::path RasterStore::path_of(std::uint64_t key) const {
    // Sixteen hexadecimal digits and the closing zero: key 255 becomes 00000000000000ff.
    std::array<char, 17> name{};
    std::snprintf(name.data(), name.size(), "%016llx", static_cast<unsigned long long>(key));
    return directory / (std::string(name.data()) + ".raster");
}

std::optional<RasterDraft> RasterStore::load(const SvgFrame& wanted) const {
    if (directory.empty()) {
        return std::nullopt;
    }
    // Mapped rather than read: the texture takes the pixels straight from the system's cache of
    // the file. Files are only ever replaced whole, so a mapped one never shrinks.
    const std::uint64_t key = key_of(wanted);
    const fs::path path = path_of(key);
    std::size_t size = 0;
    std::shared_ptr<const void> file = map_file(path, size);
    Header header{};
    if (!file || size < sizeof header) {
        return std::nullopt;
    }
    std::memcpy(&header, file.get(), sizeof header);
    // The size must match exactly: ink of 300 by 200 makes 48 + 240000 bytes. With a shorter file,
    // the surface would reach beyond the end of the mapping.
    if (!is_sound(header, wanted, key) ||
        size != sizeof header + std::size_t{4} * static_cast<std::size_t>(header.ink.w) *
                                    static_cast<std::size_t>(header.ink.h)) {
        return std::nullopt;
    }
    RasterDraft draft{{.width = header.width,
                       .height = header.height,
                       .ink = header.ink,
                       .opaque = header.opaque != 0}};
    // The surface only reads its pixels, whatever its type says.
    void* pixels = const_cast<char*>(static_cast<const char*>(file.get()) + sizeof header);
    // The surface is as large as the ink, which is how `ink_row` knows that there are no margins
    // to skip. It neither copies nor owns the pixels, so `backing` must keep the mapping for as
    // long as the draft is used.
    draft.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, header.ink.w, header.ink.h, 32,
                                                          4 * header.ink.w, header.format));
    draft.backing = std::move(file);
    if (!draft.pixels) {
        return std::nullopt;
    }
    // Those used lately are the last to go.
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
    return draft;
}

void RasterStore::save(const SvgFrame& wanted, const RasterDraft& draft) const {
    const SDL_Surface* pixels = draft.pixels.get();
    const SDL_Rect& ink = draft.raster.ink;
    if (directory.empty() || !pixels || SDL_RectEmpty(&ink)) {
        return;
    }
    std::error_code failed;
    fs::create_directories(directory, failed);
    const std::uint64_t key = key_of(wanted);
    const fs::path path = path_of(key);
    // Written aside and then renamed, so that another game never reads half of it.
    fs::path aside = path;
    // The process number keeps two games that save the same frame out of each other's file. It
    // also makes the extension something other than ".raster", so `drop_the_oldest` passes over
    // unfinished files.
    aside += ".part" + std::to_string(getpid());
    {
        File file(std::fopen(aside.c_str(), "wb"));
        const Header header{magic,
                            key,
                            draft.raster.width,
                            draft.raster.height,
                            ink,
                            pixels->format->format,
                            draft.raster.opaque};
        const auto write = [&](const void* bytes, std::size_t count) {
            return std::fwrite(bytes, 1, count, file.get()) == count;
        };
        const bool written = file && write(reinterpret_cast<const char*>(&header), sizeof header) &&
                             each_ink_run(draft, write);
        // Closing writes out what is still buffered, so a full disk may only show here. `release`
        // keeps the owner from closing the file a second time; if the writing failed, the owner
        // closes it instead.
        if (!written || std::fclose(file.release()) != 0) {
            fs::remove(aside, failed);
            return;
        }
    }
    // Replaces an older file of that name in one step. Whoever has the older one mapped keeps its
    // pixels.
    fs::rename(aside, path, failed);
    if (failed) {
        fs::remove(aside, failed);
        return;
    }
    drop_the_oldest();
}

void RasterStore::drop_the_oldest() const {
    struct Kept {
        fs::file_time_type used;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failed)) {
        if (entry.path().extension() == ".raster") {
            const std::uintmax_t bytes = entry.file_size(failed);
            // A file that has vanished since it was listed counts for nothing, rather than for the
            // huge number that `file_size` returns on failure.
            kept.push_back({entry.last_write_time(failed), failed ? 0 : bytes, entry.path()});
            total += kept.back().bytes;
        }
    }
    std::ranges::sort(kept, [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // With a limit of 100 and files of 40, 30 and 50, oldest first, only the 40 goes, leaving 80.
    // The file just saved is normally the last in line, but it goes too if it exceeds the limit by
    // itself.
    for (auto oldest = kept.begin(); total > most_bytes && oldest != kept.end(); ++oldest) {
        fs::remove(oldest->path, failed);
        total -= oldest->bytes;
    }
}

} // namespace tolvane
