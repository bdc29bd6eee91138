/*
 * Fills the engine's sprite and font tables from the constant tables below and from the item
 * catalogue. `art_define` runs through them in turn, and `sprite_of` builds each sprite, taking
 * its drawing from the asset that bears its name. Block sprites get their names and numbers from
 * the block's object, while an avatar pose is filed twice, once for each direction. A new fixed
 * sprite therefore needs a number in the header, a row here and a drawing.
 */
#include "game/art.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "game/items.h"

namespace tolvane {
namespace {

// A fixed sprite's row. The size is that of one frame; a row that leaves out the last two values
// has one frame and its origin at the top left.
struct Picture {
    SpriteId id;
    const char* name;
    int width;
    int height;
    int frames = 1;
    Point origin{};
};

constexpr Picture pictures[] = {
    {spr_bedrock, "spr_bedrock", 32, 32},
    {spr_underground, "spr_underground", 352, 256},
    {spr_background_day, "spr_background_day", 1408, 704},
    {spr_background_night, "spr_background_night", 1408, 704},
    {spr_background_sun, "spr_background_sun", 1408, 704},
    {spr_place, "spr_place", 32, 32, 2},
    {spr_holding, "spr_holding", 48, 56, 1, {8, 8}},
    {spr_flags, "spr_flags", 16, 12, 25},
    {spr_fist, "spr_fist", 32, 32},
    {spr_wrench, "spr_wrench", 32, 32},
    {spr_left, "spr_left", 128, 128},
    {spr_right, "spr_right", 128, 128},
    {spr_down, "spr_down", 128, 128},
    {spr_up, "spr_up", 128, 128},
    {spr_chat_send, "spr_chat_send", 64, 64},
    {spr_exit, "spr_exit", 64, 64},
    {spr_zoom_in, "spr_zoom_in", 64, 64},
    {spr_zoom_out, "spr_zoom_out", 64, 64},
    {spr_gem, "spr_gem", 64, 64},
    {spr_health, "spr_health", 64, 64},
    {spr_counter, "spr_counter", 192, 64},
    {spr_inventory, "spr_inventory", 640, 144},
    {spr_slot_frame, "spr_slot_frame", 64, 64},
    {spr_slot_selected, "spr_slot_selected", 76, 76, 1, {6, 6}},
    {spr_notification, "spr_notification", 480, 160},
    {spr_chat, "spr_chat", 900, 168},
    {spr_menu_backdrop, "spr_menu_backdrop", 1408, 768},
    {spr_logo, "spr_logo", 640, 192},
    {spr_load_frame, "spr_load_frame", 1074, 120, 1, {24, 20}},
    {spr_load_progress, "spr_load_progress", 1024, 32},
    {spr_panel_login, "spr_panel_login", 384, 304},
    {spr_panel_worlds, "spr_panel_worlds", 480, 224},
    {spr_textbox, "spr_textbox", 256, 64},
    {spr_button, "spr_button", 112, 64},
    {spr_button_mod, "spr_button_mod", 112, 64, 2},
    {spr_tab, "spr_tab", 352, 128, 2},
    {spr_news, "spr_news", 640, 120, 1, {200, 0}},
    {spr_quest_board, "spr_quest_board", 480, 288},
    {spr_reward_board, "spr_reward_board", 480, 288},
    {spr_store_tile, "spr_store_tile", 224, 128},
    {spr_advertisement, "spr_advertisement", 224, 128},
    {spr_link_social, "spr_link_social", 64, 64},
    {spr_link_community, "spr_link_community", 64, 64},
    {spr_panel_moderator, "spr_panel_moderator", 408, 208},
    {spr_panel_store, "spr_panel_store", 1408, 364},
};

/// One drawing of the avatar, facing right, which serves for both directions.
struct Pose {
    // Both numbers share the one drawing; `define_pose` mirrors it for the left.
    SpriteId left;
    SpriteId right;
    const char* name;
    int frames = 1;
};

constexpr Pose poses[] = {
    {spr_player_stay_left, spr_player_stay_right, "spr_player_stay"},
    {spr_player_move_left, spr_player_move_right, "spr_player_move", 8},
    {spr_player_jump_left, spr_player_jump_right, "spr_player_jump"},
    {spr_player_fall_left, spr_player_fall_right, "spr_player_fall"},
    {spr_player_expression_yes_left, spr_player_expression_yes_right, "spr_player_expression_yes"},
    {spr_player_expression_no_left, spr_player_expression_no_right, "spr_player_expression_no"},
};

// The numbers run from 17 up to, but not including, 74, which makes 57: 45 pictures and two for
// each of the 6 poses. Only the counts are compared, so the ids in the rows have to be kept
// distinct by hand.
static_assert(std::size(pictures) + 2 * std::size(poses) ==
                  static_cast<std::size_t>(number_of(more_block_sprites) - number_of(spr_bedrock)),
              "Every sprite number from the bedrock's to the further blocks' is defined once.");

constexpr int pose_width = 160;
constexpr int pose_height = 128;

struct Lettering {
    FontId id;
    const char* name;
    // A point is 4/3 of a pixel here: the 24 of `fnt_menu` are the 32 pixels its declaration
    // gives.
    double points;
};

constexpr Lettering letterings[] = {
    {fnt_menu, "fnt_menu", 24},
    {fnt_chat, "fnt_chat", 60},
    {fnt_default, "fnt_default", 13},
    {fnt_username, "fnt_username", 9},
};

Sprite sprite_of(const Picture& picture) {
    Sprite sprite;
    sprite.name = picture.name;
    // The name doubles as the file name, as in "sprites/spr_gem.svg", so renaming a row means
    // renaming its asset too.
    sprite.svg = asset("sprites/" + sprite.name + ".svg");
    sprite.width = picture.width;
    sprite.height = picture.height;
    sprite.frames = picture.frames;
    sprite.origin = picture.origin;
    return sprite;
}

constexpr int block_size = 32;

void define_block_sprite(Engine& engine, const BlockForm& form) {
    // An item has two forms, and either may have no object; such a form gets no sprite.
    if (form.object == ObjectId::none) {
        return;
    }
    // Swaps the prefix "obj" for "spr" and keeps the rest. The first three characters are dropped
    // unseen, and a shorter name would make `substr` throw.
    const std::string name = "spr" + std::string(form.name.substr(std::string_view("obj").size()));
    // The picture only borrows `name`, which is enough because `sprite_of` copies it into the
    // sprite. The id can be none, since `sprite_of` does not read it; the number comes from
    // `block_sprite`.
    engine.sprites.define(
        block_sprite(form.object),
        sprite_of({SpriteId::none, name.c_str(), block_size, block_size, form.frames}));
}

void define_pose(Engine& engine, const Pose& pose) {
    // Built under the name without a direction, so that both sprites draw on the same asset.
    Sprite sprite = sprite_of({pose.right, pose.name, pose_width, pose_height, pose.frames});
    // The box spans 40 to 120 of a picture 160 wide, so it is symmetric and fits the mirrored
    // sprite as well.
    sprite.box = avatar_picture_box;
    // The suffix goes on the entry that `define` returns, not on the local sprite, which is used
    // again for the left.
    engine.sprites.define(pose.right, sprite).name += "_right";
    sprite.mirrored = true;
    engine.sprites.define(pose.left, sprite).name += "_left";
}

} // namespace

void art_define(Engine& engine) {
    for (const Picture& picture : pictures) {
        engine.sprites.define(picture.id, sprite_of(picture));
    }
    for (const Item& item : item_catalogue()) {
        define_block_sprite(engine, item.block);
        define_block_sprite(engine, item.opened);
    }
    for (const Pose& pose : poses) {
        define_pose(engine, pose);
    }
    for (const auto& [id, name, points] : letterings) {
        engine.fonts.define(
            id, {.name = name, .face = std::string(house_face), .size = points, .bold = true});
    }
}

} // namespace tolvane
