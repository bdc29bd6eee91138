// Telling the service, when it asks, what the game's resources are called.
#pragma once

#include "core/actions.h"
#include "core/wire/frames.h"
#include "engine/geometry.h"

namespace tolvane {

enum class ResourceKind : std::uint8_t { sounds, objects, rooms, scripts, sprites };

struct ResourceNames {
    std::string sprite_resource; ///< The name that the next sprite record carries.
};

/// In whole pixels. The box's right and bottom are the last column and row inside it.
struct SpriteMeasures {
    int width = 0;
    int height = 0;
    int x_origin = 0;
    int y_origin = 0;
    int box_top = 0;
    int box_left = 0;
    int box_right = 0;
    int box_bottom = 0;
};

/// Sends the name of one resource.
void XServer_set_resource(Client& client, ResourceKind kind, int index, std::string_view name);

/// Sets the name for `XServer_set_resource_sprite`.
void XServer_set_resource_spritename(Client& client, std::string_view name);

/// Sends the record of one sprite.
void XServer_set_resource_sprite(Client& client, int index, const SpriteMeasures& measures);

void receive_resource_request(Client& client, wire::Message& in);
/// Sends every resource of the kind asked for whose number is below 1,000.
void handle_resource_request(Client& client, const Action& action);

} // namespace tolvane
