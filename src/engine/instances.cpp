/*
 * Completes object kinds from their parents and carries instances through creation, change,
 * parking, waking and removal. An instance is owned by `all`, while `awake`, `by_depth`, `waking`
 * and the `members` and `movers` of its kind and ancestors hold bare pointers to it. Destroying or
 * parking sets a flag and asks for a sweep, so those pointers stay good until `instances_sweep`
 * drops them and frees the memory. Ids rise with creation, which is what lets lists kept oldest
 * first be searched and merged by id.
 */
#include "engine/instances.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane {
namespace {

template <class Item>
void inherit_list(std::vector<Item>& own, const std::vector<Item>& parents) {
    // A list is inherited whole or not at all: a kind with one key handler of its own gets none of
    // its parent's.
    if (own.empty()) {
        own = parents;
    }
}

void inherit(Handler& own, const Handler& parents) {
    if (!own) {
        own = parents;
    }
}

void inherit_events(Events& own, const Events& parents) {
    for (const auto event :
         {&Events::create, &Events::destroy, &Events::game_start, &Events::game_end,
          &Events::network, &Events::http, &Events::advertising, &Events::left_held,
          &Events::left_pressed, &Events::left_released, &Events::step, &Events::draw,
          &Events::draw_gui}) {
        inherit(own.*event, parents.*event);
    }
    for (std::size_t i = 0; i < own.alarm.size(); ++i) {
        inherit(own.alarm[i], parents.alarm[i]);
    }
    for (std::size_t i = 0; i < own.user.size(); ++i) {
        inherit(own.user[i], parents.user[i]);
    }
    inherit_list(own.key_held, parents.key_held);
    inherit_list(own.key_pressed, parents.key_pressed);
    inherit_list(own.collision, parents.collision);
}

Object& object_of(const Engine& engine, ObjectId id) {
    Object* object = engine.objects.find(id);
    if (!object) {
        throw FatalError("There is no object number " + std::to_string(number_of(id)));
    }
    return *object;
}

void insert_by_age(std::vector<Instance*>& list, Instance& instance) {
    // A new instance has the highest id and lands at the end; one that changes kind may belong in
    // the middle.
    list.insert(std::ranges::upper_bound(list, instance.id, {}, &Instance::id), &instance);
}

/// Gives the instance the kind's looks and enters it in the lists of the kind and its ancestors.
void join_kind(Engine& engine, Instance& instance, ObjectId id, const Object& object) {
    instance.object_index = id;
    instance.object = &object;
    instance.sprite_index = object.sprite;
    instance.mask = object.mask;
    instance.depth = object.depth;
    instance.visible = object.visible;
    for (const ObjectId kind : object.lineage) {
        Object& ancestor = object_of(engine, kind);
        insert_by_age(ancestor.members, instance);
        // Whether it counts as a mover depends on its own kind, not the ancestor's, so a moving
        // child of a scenery kind is listed among that ancestor's movers.
        if (!object.scenery) {
            insert_by_age(ancestor.movers, instance);
        }
    }
    grid_refile(engine, instance);
}

} // namespace

void object_define(Engine& engine, ObjectId id, Object object) {
    object.lineage = {id};
    for (const ObjectId parent_id : object.parents) {
        const Object& parent = object_of(engine, parent_id);
        // Earlier parents win, since a handler once filled is not replaced. The parent's events
        // were completed when it was defined, so grandparents' handlers come along.
        inherit_events(object.events, parent.events);
        for (const ObjectId ancestor : parent.lineage) {
            // Two parents may share an ancestor. With lineages {1, 0} and {2, 0}, kind 3 gets {3,
            // 1, 0, 2}; a second 0 would enter each instance twice in that ancestor's lists.
            if (std::ranges::count(object.lineage, ancestor) == 0) {
                object.lineage.push_back(ancestor);
            }
        }
    }
    engine.objects.define(id, std::move(object));
}

Instance& instance_create(Engine& engine, ObjectId object, Point position) {
    // Looked up first, so that an unknown number throws before any list has been touched.
    const Object& kind = object_of(engine, object);
    Instances& instances = engine.instances;
    Instance& instance = *instances.all.emplace_back(std::make_unique<Instance>());
    instances.awake.push_back(&instance);
    instances.by_depth.push_back(&instance);
    instance.id = InstanceId{instances.next_id++};
    instance.move_to(position);
    join_kind(engine, instance, object, kind);
    if (kind.events.create) {
        kind.events.create(instance);
        // The create event may have moved the instance or altered its shape since `join_kind`
        // filed it.
        grid_refile(engine, instance);
    }
    return instance;
}

void instance_destroy(Engine& engine, Instance& instance) {
    if (instance.gone) {
        return;
    }
    // Marked gone before the event runs, so a handler that destroys its own instance again returns
    // at once instead of recursing.
    instance_discard(engine, instance);
    if (const Handler& destroy = instance.object->events.destroy) {
        destroy(instance);
    }
}

void instance_change(Engine& engine, Instance& instance, ObjectId object) {
    const Object& kind = object_of(engine, object);
    // `instance.object` is still the old kind here. Leaving its lists must come before
    // `join_kind`, or an ancestor common to both kinds would list the instance twice.
    for (const ObjectId old_kind : instance.object->lineage) {
        std::erase(object_of(engine, old_kind).members, &instance);
        std::erase(object_of(engine, old_kind).movers, &instance);
    }
    join_kind(engine, instance, object, kind);
}

void instance_user_event(Instance& instance, int number) {
    // `at` throws for a number outside 0 to 15; a negative one becomes a huge index and throws
    // too.
    const Handler& handler = instance.object->events.user.at(static_cast<std::size_t>(number));
    if (handler && !instance.gone) {
        handler(instance);
    }
}

Instance* instance_find(const Engine& engine, InstanceId id) {
    const auto& all = engine.instances.all;
    // The binary search relies on `all` being in order of id, which appending with a rising
    // `next_id` ensures.
    const auto found = std::ranges::lower_bound(all, id, {}, &Instance::id);
    return found != all.end() && (*found)->id == id && !(*found)->gone ? found->get() : nullptr;
}

Instance* instance_first(const Engine& engine, ObjectId kind) {
    const auto members = instances_of(engine, kind);
    const auto found = std::ranges::find(members, false, &Instance::gone);
    return found != members.end() ? *found : nullptr;
}

bool instance_is(const Instance& instance, ObjectId kind) {
    return std::ranges::count(instance.object->lineage, kind) > 0;
}

std::span<Instance* const> instances_of(const Engine& engine, ObjectId kind) {
    const Object* object = engine.objects.find(kind);
    return object ? std::span<Instance* const>(object->members) : std::span<Instance* const>();
}

void instance_park(Engine& engine, Instance& instance) {
    if (!instance.parked && !instance.gone) {
        instance.parked = true;
        instance.parked_in_frame = engine.instances.frame;
        // The instance stays in `awake` and `by_depth` until the sweep, so a walk under way keeps
        // its footing.
        engine.instances.needs_sweep = true;
    }
}

void instance_wake(Engine& engine, Instance& instance) {
    if (!instance.parked) {
        return;
    }
    instance.parked = false;
    // A sprite that stands still has nothing to catch up on.
    for (std::int64_t frame = instance.parked_in_frame;
         instance.image_speed != 0 && frame < engine.instances.frame; ++frame) {
        instance_animate(engine, instance);
    }
    // If no sweep has come since it was parked, it is still in the lists, and queueing it would
    // enter it twice.
    if (!instance.listed) {
        instance.listed = true;
        engine.instances.waking.push_back(&instance);
    }
}

bool instances_take_in_woken(Engine& engine) {
    Instances& instances = engine.instances;
    if (instances.waking.empty()) {
        return false;
    }
    const auto by_age = [](const Instance* a, const Instance* b) { return a->id < b->id; };
    std::ranges::sort(instances.waking, by_age);
    const auto middle = static_cast<std::ptrdiff_t>(instances.awake.size());
    instances.awake.insert(instances.awake.end(), instances.waking.begin(), instances.waking.end());
    // Both halves are sorted by id, so a merge is enough: {1, 4, 7} and {2, 5} become {1, 2, 4, 5,
    // 7}.
    std::inplace_merge(instances.awake.begin(), instances.awake.begin() + middle,
                       instances.awake.end(), by_age);
    instances.by_depth.insert(instances.by_depth.end(), instances.waking.begin(),
                              instances.waking.end());
    instances.waking.clear();
    ++instances.wakings;
    return true;
}

std::span<Instance* const> instances_awake(Engine& engine) {
    instances_take_in_woken(engine);
    return engine.instances.awake;
}

void instance_animate(const Engine& engine, Instance& instance) {
    if (instance.image_speed == 0) {
        return;
    }
    if (const Sprite* sprite = engine.sprites.find(instance.sprite_index)) {
        const double index = instance.image_index + instance.image_speed;
        // Wraps into the sprite's frames in both directions. With 4 frames, 4.5 becomes 0.5, and
        // -1 becomes 3 because `floor` rounds down.
        instance.image_index = index - std::floor(index / sprite->frames) * sprite->frames;
    }
}

void instance_discard(Engine& engine, Instance& instance) {
    instance.gone = true;
    engine.instances.needs_sweep = true;
    grid_refile(engine, instance);
}

void instances_sweep(Engine& engine) {
    Instances& instances = engine.instances;
    if (!std::exchange(instances.needs_sweep, false)) {
        return;
    }
    const auto is_gone = [](const auto& instance) { return instance->gone; };
    for (int number = 0; number < engine.objects.limit(); ++number) {
        if (Object* object = engine.objects.find(ObjectId{number})) {
            std::erase_if(object->members, is_gone);
            std::erase_if(object->movers, is_gone);
        }
    }
    // Empties `waking` before anything is freed, so it cannot keep a pointer to a dead instance.
    // One woken and parked again also passes through here, to be taken out below with `listed`
    // cleared.
    instances_take_in_woken(engine);
    const auto sits_out = [](Instance* instance) {
        if (instance->parked && !instance->gone) {
            // Lets a later `instance_wake` know that it must queue the instance again.
            instance->listed = false;
        }
        return instance->gone || instance->parked;
    };
    std::erase_if(instances.awake, sits_out);
    std::erase_if(instances.by_depth, sits_out);
    // This frees the memory, so it comes last: the passes above read `gone` through their
    // pointers.
    std::erase_if(instances.all, is_gone);
}

} // namespace tolvane
