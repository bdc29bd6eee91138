// Object kinds and their instances.
#pragma once

#include "engine/input.h"
#include "engine/prefetch.h"
#include "engine/resources.h"

#include <array>
#include <cstddef>
#include <forward_list>
#include <memory>
#include <vector>

namespace tolvane {

struct Engine;
struct Instance;

/// Never used twice in a run.
enum class InstanceId : int { none = -4 };

inline constexpr int alarm_count = 12;
inline constexpr int user_event_count = 16;

using Handler = std::function<void(Instance& self)>;

struct KeyHandler {
    Key key;
    Handler run;
};

struct CollisionHandler {
    ObjectId other;
    std::function<void(Instance& self, Instance& other)> run;
};

/// What an object kind does. An event that it leaves empty is taken from its first parent that
/// has it.
struct Events {
    Handler create;
    Handler destroy; ///< Run by `instance_destroy` only: not at the end of a room or of the game.
    Handler game_start;
    Handler game_end;
    Handler network;     ///< See `Engine::received`.
    Handler http;        ///< See `Engine::http_reply`.
    Handler advertising; ///< See `Engine::advertising_result`.
    std::array<Handler, alarm_count> alarm;
    std::vector<KeyHandler> key_held;
    std::vector<KeyHandler> key_pressed;
    Handler left_held; ///< These three run while the pointer is over the instance's shape.
    Handler left_pressed;
    Handler left_released;
    Handler step;
    std::vector<CollisionHandler> collision; ///< Each runs once a frame, with the oldest it meets.
    Handler draw;                            ///< Without one, the instance draws its sprite.
    Handler draw_gui;
    std::array<Handler, user_event_count> user;
};

struct Object {
    std::string name;
    /// An instance is also of its parents' kinds. They must be defined first.
    std::vector<ObjectId> parents;
    SpriteId sprite = SpriteId::none;
    std::optional<Rect> mask;
    int depth = 0;
    bool visible = true;
    bool persistent = false; ///< Its instances outlive room changes.
    /// Whoever hides its instances may park them (see `instance_park`): once one has been hidden
    /// for a frame, nothing that it does is seen until it is shown again.
    bool rests_while_hidden = false;
    /// Many of them, standing still: they are found through the collision grid, which notices a
    /// move only once a frame.
    bool scenery = false;
    Events events;

    // Kept by the engine.
    std::vector<ObjectId> lineage;  ///< Itself and all its ancestors.
    std::vector<Instance*> members; ///< Of this kind or one below, oldest first; some may be gone.
    std::vector<Instance*> movers;  ///< Those members that are not in the grid.
};

/// What an instance holds of each type of its variables: how to let it go. Its address tells the
/// type.
struct FieldKind {
    void (*destroy)(void* fields);
    bool inside; ///< Small enough to lie in the instance itself.
};

template <class Fields>
inline constexpr bool fields_fit_inside = sizeof(Fields) <= sizeof(void*) &&
                                          alignof(Fields) <= alignof(void*);

template <class Fields>
void destroy_fields(void* fields) {
    if constexpr (fields_fit_inside<Fields>) {
        std::destroy_at(static_cast<Fields*>(fields));
    } else {
        delete static_cast<Fields*>(fields);
    }
}

template <class Fields>
inline constexpr FieldKind field_kind{&destroy_fields<Fields>, fields_fit_inside<Fields>};

/// The sets of variables hung on one instance, each found by its type with a comparison of one
/// address. A set no larger than a pointer lies in the instance itself.
class FieldSets {
public:
    FieldSets() = default;
    FieldSets(const FieldSets&) = delete;
    FieldSets& operator=(const FieldSets&) = delete;
    ~FieldSets() {
        for (Entry& entry : more) {
            entry.let_go();
        }
        for (Entry& entry : first) {
            entry.let_go();
        }
    }

    template <class Fields>
    Fields& get() {
        const FieldKind* kind = &field_kind<Fields>;
        for (Entry& entry : first) {
            if (entry.kind == kind) {
                return *static_cast<Fields*>(entry.fields());
            }
        }
        for (Entry& entry : more) {
            if (entry.kind == kind) {
                return *static_cast<Fields*>(entry.fields());
            }
        }
        return add<Fields>();
    }

private:
    struct Entry {
        const FieldKind* kind = nullptr;
        union {
            void* held = nullptr;
            alignas(void*) std::byte inside[sizeof(void*)];
        };

        void* fields() { return kind->inside ? static_cast<void*>(inside) : held; }
        void let_go() {
            if (kind) {
                kind->destroy(fields());
            }
        }
    };
    std::array<Entry, 2> first{};
    /// Where an entry never moves, since what lies inside it is handed out by reference.
    std::forward_list<Entry> more;

    template <class Fields>
    Fields& add() {
        Entry* entry = nullptr;
        for (Entry& free : first) {
            if (!free.kind) {
                entry = &free;
                break;
            }
        }
        if (!entry) {
            entry = &more.emplace_front();
        }
        Fields* made = nullptr;
        if constexpr (fields_fit_inside<Fields>) {
            made = std::construct_at(reinterpret_cast<Fields*>(entry->inside));
        } else {
            made = new Fields();
            entry->held = made;
        }
        entry->kind = &field_kind<Fields>;
        return *made;
    }
};

/// Keeps its address until the end of the frame in which it is destroyed. Across frames, hold its
/// id.
struct alignas(64) Instance {
    InstanceId id = InstanceId::none;
    ObjectId object_index = ObjectId::none;

    // Kept by the engine; what every walk reads comes first.
    const Object* object = nullptr;
    bool gone = false;
    bool parked = false;
    bool listed = true; ///< In the lists that a frame walks.
    FieldSets field_sets;

    double x = 0;
    double y = 0;
    double speed = 0; ///< Pixels a frame, towards `direction`.
    double direction = 0;
    bool visible = true;
    int depth = 0; ///< Greater depths are drawn first.
    SpriteId sprite_index = SpriteId::none;
    double image_index = 0;
    double image_speed = 1; ///< Sprite frames a frame.
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    Color image_blend = white;
    /// Its shape, measured from its position, in place of the sprite's scaled box.
    std::optional<Rect> mask;
    double timeline_index = -1;
    double timeline_position = 0;
    double timeline_speed = 1;
    /// Frames until each alarm runs; 0 while it is not armed.
    std::array<int, alarm_count> alarm{};

    Point position() const { return {x, y}; }
    void move_to(Point point) {
        x = point.x;
        y = point.y;
    }

    /// The instance's own variables of type `Fields`, made on first use. The game and the client
    /// each hang their own struct on an instance this way.
    template <class Fields>
    Fields& fields() {
        return field_sets.get<Fields>();
    }

    // Kept by the engine.
    std::int64_t parked_in_frame = 0;
    std::optional<Rect> filed_bounds; ///< Where the collision grid has it.
};

/// Asks for what walks read of an instance.
inline void prefetch_instance(const Instance* instance) {
    prefetch(instance, sizeof(Instance), offsetof(Instance, mask));
}

struct Instances {
    std::vector<std::unique_ptr<Instance>> all; ///< Oldest first, and so in order of id.
    std::vector<Instance*> awake;               ///< Those that are not parked, oldest first.
    std::vector<Instance*> waking; ///< Woken since a walk of `awake` last took them in.
    std::uint64_t wakings = 0;     ///< Counts the times they were taken in.
    std::vector<Instance*> by_depth;
    std::int64_t frame = 0; ///< Frames run.
    int next_id = 100001;
    bool needs_sweep = false;
};

/// Defines an object kind, completing its events from its parents.
void object_define(Engine& engine, ObjectId id, Object object);

/// Creates an instance and runs its create event, which may destroy it again: see `gone`. An
/// unknown object number is a fatal error.
Instance& instance_create(Engine& engine, ObjectId object, Point position);

/// Runs the destroy event. From its start the instance is gone for every query and event.
void instance_destroy(Engine& engine, Instance& instance);

/// Turns the instance into another kind, with that kind's sprite, shape and depth. It keeps its id
/// and its variables, and no event runs.
void instance_change(Engine& engine, Instance& instance, ObjectId object);

/// Runs user event `number` of the instance, if its kind has one.
void instance_user_event(Instance& instance, int number);

/// The living instance with that id, or null.
Instance* instance_find(const Engine& engine, InstanceId id);

/// The oldest living instance of that kind, or null.
Instance* instance_first(const Engine& engine, ObjectId kind);

/// Whether the instance is of `kind`, or of a kind below it.
bool instance_is(const Instance& instance, ObjectId kind);

/// Every instance of that kind, gone ones included; `instance_each` is the way to walk them.
std::span<Instance* const> instances_of(const Engine& engine, ObjectId kind);

/// Calls `visit` with each living instance of that kind, oldest first. It may create and destroy
/// instances; those it creates are not visited.
template <class Visit>
void instance_each(const Engine& engine, ObjectId kind, Visit&& visit) {
    const std::size_t count = instances_of(engine, kind).size();
    for (std::size_t i = 0; i < count && i < instances_of(engine, kind).size(); ++i) {
        const std::span<Instance* const> members = instances_of(engine, kind);
        if (i + prefetch_distance < members.size()) {
            prefetch_instance(members[i + prefetch_distance]);
        }
        if (Instance& instance = *members[i]; !instance.gone) {
            visit(instance);
        }
    }
}

/// Takes the instance out of the frame until it is woken: its alarms wait and none of its events
/// run but create, destroy and user events; it neither moves nor is drawn. Every query still finds
/// it where it is.
void instance_park(Engine& engine, Instance& instance);

/// Brings a parked instance back into the frame, with its sprite animated as if it had never been
/// out. In a walk of the frame's events it takes its turn if it is younger than the instance whose
/// turn it is.
void instance_wake(Engine& engine, Instance& instance);

/// The instances that are not parked, oldest first, with those woken since taken in.
std::span<Instance* const> instances_awake(Engine& engine);

/// Moves the sprite on by one frame of its image speed.
void instance_animate(const Engine& engine, Instance& instance);

/// Takes the instances woken since into `awake`. A walk of `awake` does this before each turn.
bool instances_take_in_woken(Engine& engine);

/// Makes the instance gone without running an event.
void instance_discard(Engine& engine, Instance& instance);

/// Frees the instances that are gone. Only between events.
void instances_sweep(Engine& engine);

} // namespace tolvane
