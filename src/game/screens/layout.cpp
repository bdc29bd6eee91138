/*
 * Describes each room as a list of placements, an object and where it stands, and registers the
 * rooms with the engine. The menu screens hand their own content to menu_screen, which puts the
 * banner, the small logo and the tabs in front of it, and rows of similar objects get their
 * positions from place_in_grid. Plain pictures are defined here as well; other objects are only
 * named by id. The splash goes around the rooms and draws straight to the canvas.
 */
#include "game/screens/layout.h"

#include "game/art.h"
#include "game/economy/store.h"
#include "game/game.h"
#include "game/moderation/buttons.h"
#include "game/screens/controls.h"

namespace tolvane {
namespace {

using Placements = std::vector<Placement>;

// The chat box takes the top left of every screen, down to y 168, and on the menus the banner
// takes the bottom, from y 678.
constexpr double tabs_top = 176;
constexpr double tab_width = 352;

// Shared by the loading screen, the login screen and the splash, so the logo stays put from one to
// the next.
constexpr Point logo_corner{384, 192};

/// Fills a grid row by row.
void place_in_grid(Placements& placements, std::span<const ObjectId> objects, Point corner,
                   Point pitch, std::size_t columns) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The row comes from an integer division, made before the cast so that it stays whole;
        // `columns` must not be 0. With 3 columns and a pitch of 124 by 72, object 4 lands in
        // column 1 of row 1, so a corner at (996, 372) puts it at (1120, 444).
        const Point cell{pitch.x * static_cast<double>(i % columns),
                         pitch.y * static_cast<double>(i / columns)};
        placements.push_back({objects[i], corner + cell});
    }
}

/// Every way into a world or out of the game leads through here, so the banner ends here.
Placements loading_screen() {
    return {
        {obj_advertisements_banner_disable}, {obj_logo, logo_corner}, {obj_loading, {191, 424}}};
}

Placements login_screen() {
    // The boxes and buttons are offsets from this corner, so moving it moves the whole form. The
    // name box, for one, stands at (576, 440).
    constexpr Point panel{512, 404};
    return {
        {obj_logo, logo_corner},
        {obj_panel_login, panel},
        {obj_textbox_username, panel + Point{64, 36}},
        {obj_textbox_password, panel + Point{64, 116}},
        {obj_button_login, panel + Point{64, 204}},
        {obj_button_register, panel + Point{208, 204}},
        {obj_instagram, {1240, 680}},
        {obj_discord, {1320, 680}},
    };
}

/// What the three menu screens share, and then `content`.
Placements menu_screen(const Placements& content) {
    constexpr ObjectId tabs[] = {obj_button_menu_world, obj_button_menu_store, obj_button_menu_qr,
                                 obj_button_menu_logout};
    Placements placements{{obj_advertisements_banner}, {obj_logo_small, {930, 18}}};
    // With as many columns as tabs there is a single row, at x 0, 352, 704 and 1056, which is why
    // the pitch needs no height.
    place_in_grid(placements, tabs, {0, tabs_top}, {tab_width, 0}, std::size(tabs));
    placements.insert(placements.end(), content.begin(), content.end());
    return placements;
}

Placements worlds_menu() {
    constexpr Point panel{464, 324};
    constexpr Point moderator_panel{972, 324};
    Placements content{
        {obj_panel_worlds, panel},
        {obj_title_menu_world, panel + Point{240, 48}},
        {obj_textbox_world_name, panel + Point{48, 116}},
        {obj_button_world_enter, panel + Point{320, 116}},
        {obj_button_menu_news, {584, 552}},
        {obj_panel_moderator, moderator_panel},
        {obj_instagram, {1240, 680}},
        {obj_discord, {1320, 680}},
    };
    place_in_grid(content, moderator_buttons(), moderator_panel + Point{24, 48}, {124, 72}, 3);
    return menu_screen(content);
}

Placements store_screen() {
    std::vector<ObjectId> tiles = store_tiles();
    // The advertisement takes the grid cell right after the last store tile, so the number of
    // tiles decides where it stands.
    tiles.push_back(obj_advertisements_interstitial);
    Placements content{{obj_panel_store, {0, 306}}, {obj_gem_balance, {608, 312}}};
    place_in_grid(content, tiles, {12, 388}, {232, 132}, store_columns);
    return menu_screen(content);
}

Placements quests_screen() {
    return menu_screen({{obj_quest_board, {192, 344}}, {obj_rewards, {736, 344}}});
}

void define_picture(Engine& engine, ObjectId id, std::string name, SpriteId sprite,
                    double scale = 1) {
    // The scale is set on both axes when an instance is created, which keeps the proportions: at
    // 0.7 a side of 100 pixels is drawn as 70.
    const auto resize = [scale](Instance& self) { self.image_xscale = self.image_yscale = scale; };
    object_define(engine, id,
                  {.name = std::move(name),
                   .sprite = sprite,
                   .depth = panel_depth,
                   .events = {.create = resize}});
}

void define_screen(Engine& engine, RoomId id, std::string name, Placements placements) {
    engine.rooms.define(id, {.name = std::move(name),
                             .background = spr_menu_backdrop,
                             .placements = std::move(placements)});
}

} // namespace

void layout_define(Game& game) {
    Engine& engine = game.engine;
    define_picture(engine, obj_logo, "obj_logo", spr_logo);
    define_picture(engine, obj_logo_small, "obj_logo_small", spr_logo, 0.7);
    define_picture(engine, obj_panel_login, "obj_panel_login", spr_panel_login);
    define_picture(engine, obj_panel_worlds, "obj_panel_worlds", spr_panel_worlds);
    define_picture(engine, obj_panel_store, "obj_panel_store", spr_panel_store);

    define_screen(engine, rm_start, "rm_start", {{obj_chat}, {obj_advertisements}, {obj_server}});
    define_screen(engine, rm_loading, "rm_loading", loading_screen());
    define_screen(engine, rm_login, "rm_login", login_screen());
    // Placements are worked out once, when the room is defined. If moderator_buttons or
    // store_tiles later returned something else, the room would not follow until it was defined
    // again.
    define_screen(engine, rm_worlds, "rm_worlds", worlds_menu());
    define_screen(engine, rm_store, "rm_store", store_screen());
    define_screen(engine, rm_quests, "rm_quests", quests_screen());
}

void splash_show(Engine& engine) {
    // No room is drawing at this point, so the frame has to be opened and closed here. The
    // backdrop goes first because it would cover the logo.
    engine.host.canvas.begin_frame(black);
    draw_sprite_stretched(engine, spr_menu_backdrop, 0, picture_area);
    draw_sprite(engine, spr_logo, 0, logo_corner);
    engine.host.canvas.end_frame();
}

} // namespace tolvane
