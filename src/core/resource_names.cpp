/*
 * Reports the game's resources to the service, one message for each resource. A request only
 * raises an action that carries the kind; its handler then walks the matching table of the engine.
 * Sounds, objects, rooms and scripts send just a number and a name, while a sprite sends its
 * measures too, with a name that passes through `client.resource_names`.
 */
#include "core/resource_names.h"

#include "core/client.h"

namespace tolvane {
namespace {

/// Resources from this number on are never reported.
constexpr int reported_limit = 1000;

template <class Id, class Resource>
void each_reported(const ResourceTable<Id, Resource>& table, const auto& visit) {
    for (int index = 0; index < reported_limit; ++index) {
        // A number without a resource is skipped, so a gap does not end the walk.
        if (const Resource* resource = table.find(Id{index})) {
            visit(index, *resource);
        }
    }
}

SpriteMeasures measure(const Sprite& sprite) {
    using wire::nearest_whole;
    // A sprite without a box of its own is reported with its whole frame as the box.
    const Rect box = sprite.box.value_or(sprite.frame_area());
    // The box's right and bottom edges lie just past its last pixels, so 1 is taken off: edges at
    // 0 and 32 give `box_left` 0 and `box_right` 31.
    return {.width = sprite.width,
            .height = sprite.height,
            .x_origin = nearest_whole(sprite.origin.x),
            .y_origin = nearest_whole(sprite.origin.y),
            .box_top = nearest_whole(box.top),
            .box_left = nearest_whole(box.left),
            .box_right = nearest_whole(box.right - 1),
            .box_bottom = nearest_whole(box.bottom - 1)};
}

} // namespace

void XServer_set_resource(Client& client, ResourceKind kind, int index, std::string_view name) {
    XServer_writestring(XServer_preparesend(client).u8(number_of(kind)).s32(index), name);
    XServer_send(client, wire::ToService::resource_name);
}

void XServer_set_resource_spritename(Client& client, std::string_view name) {
    client.resource_names.sprite_resource = name;
}

void XServer_set_resource_sprite(Client& client, int index, const SpriteMeasures& measures) {
    wire::Writer& out = XServer_preparesend(client);
    XServer_writestring(out.s32(index), client.resource_names.sprite_resource);
    out.s32(measures.width).s32(measures.height).s32(measures.x_origin).s32(measures.y_origin);
    // The box goes out as top, left, right, bottom, not in pairs of x and y.
    out.s32(measures.box_top).s32(measures.box_left);
    out.s32(measures.box_right).s32(measures.box_bottom);
    XServer_send(client, wire::ToService::sprite_record);
}

void receive_resource_request(Client& client, wire::Message& in) {
    if (const int kind = in.u8(); !in.failed()) {
        XAction(client, ActionType::resource_request, kind);
    }
}

void handle_resource_request(Client& client, const Action& action) {
    // The kind is a byte from the service and may be none of ours: 0 to 4 reach a case below, and
    // 5 or more sends nothing.
    const auto kind = static_cast<ResourceKind>(action.from);
    const auto send_name = [&](int index, const auto& resource) {
        XServer_set_resource(client, kind, index, resource.name);
    };
    const auto send_sprite = [&](int index, const Sprite& sprite) {
        // This must come before the record, which takes its name from `sprite_resource` and would
        // otherwise carry the previous sprite's.
        XServer_set_resource_spritename(client, sprite.name);
        XServer_set_resource_sprite(client, index, measure(sprite));
    };
    switch (kind) {
    case ResourceKind::sounds: return each_reported(client.engine.sounds, send_name);
    case ResourceKind::objects: return each_reported(client.engine.objects, send_name);
    case ResourceKind::rooms: return each_reported(client.engine.rooms, send_name);
    case ResourceKind::scripts: return each_reported(client.engine.scripts, send_name);
    case ResourceKind::sprites: return each_reported(client.engine.sprites, send_sprite);
    }
}

} // namespace tolvane
