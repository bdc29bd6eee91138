// The numbered, named things a game is made of. Objects and rooms have files of their own.
#pragma once

#include "engine/geometry.h"
#include "engine/value.h"

#include <cassert>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tolvane {

// A game names its numbers as constants: `constexpr ObjectId obj_server{4};`.
enum class ObjectId : int { none = -100000 };
enum class RoomId : int { none = -1 };
enum class SpriteId : int { none = -1 };
enum class FontId : int { standard = -1 };
enum class SoundId : int { none = -1 };
enum class ScriptId : int { none = -1 };

/// The number behind any id or enumerator.
template <class Id>
constexpr auto number_of(Id id) {
    return static_cast<std::underlying_type_t<Id>>(id);
}

/// Resources by number. An entry keeps its address for as long as the table lives.
template <class Id, class Resource>
class ResourceTable {
public:
    /// Files `resource` under `id`, which must be free and not negative.
    Resource& define(Id id, Resource resource) {
        assert(number_of(id) >= 0 && !find(id));
        const auto index = static_cast<std::size_t>(id);
        if (index >= entries.size()) {
            entries.resize(index + 1);
        }
        entries[index] = std::make_unique<Resource>(std::move(resource));
        return *entries[index];
    }

    /// Files `resource` under the number after the highest in use.
    Id add(Resource resource) {
        const Id id{limit()};
        define(id, std::move(resource));
        return id;
    }

    /// The entry with that number, or null. Any number may be asked for.
    Resource* find(Id id) const {
        const auto index = static_cast<std::size_t>(id);
        return index < entries.size() ? entries[index].get() : nullptr;
    }

    /// One more than the highest number in use.
    int limit() const { return static_cast<int>(entries.size()); }

private:
    std::vector<std::unique_ptr<Resource>> entries;
};

struct Sprite {
    std::string name;
    /// The frames side by side in one SVG document. Hosts cache by its address, so it must live
    /// as long as the program, as the result of `asset` does.
    std::string_view svg;
    int width = 0; ///< Of one frame.
    int height = 0;
    int frames = 1;
    Point origin;
    /// What collides, measured from the frame's top-left corner; the whole frame if not given.
    std::optional<Rect> box;
    bool mirrored = false; ///< Each frame is shown flipped from left to right.

    Rect frame_area() const { return Rect::sized(0, 0, width, height); }
};

/// A font installed on the system. Where the face is missing the host takes the nearest one.
struct Font {
    std::string name;
    std::string face;
    double size = 12; ///< In points; three points are four pixels.
    bool bold = false;
    bool italic = false;
    /// Characters outside this range are neither measured nor drawn.
    char32_t first_character = 32;
    char32_t last_character = 0x10FFFF;
};

struct Sound {
    std::string name;
    std::string_view wav; ///< A whole WAV file, which must live as long as the program.
};

/// A callback that can be named by number.
struct Script {
    std::string name;
    std::function<Value(std::span<const Value> arguments)> run;
};

} // namespace tolvane
