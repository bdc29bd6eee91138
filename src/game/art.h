// The game's sprites and fonts. Sizes are of one frame; a sprite has one frame and its origin at
// the top left unless its comment says otherwise. Frame numbers wrap round. An avatar's sprite,
// and a synced instance's, travel to other players by number: no number may change, and a new
// sprite takes the next free one.
#pragma once

#include "engine/resources.h"

namespace tolvane {

struct Engine;

constexpr FontId fnt_menu{0};     ///< Titles and tabs: 32 pixels.
constexpr FontId fnt_chat{1};     ///< Made to be drawn at a scale of 0.2.
constexpr FontId fnt_default{2};  ///< 17 pixels, on lines about 22 apart.
constexpr FontId fnt_username{3}; ///< 12 pixels of the world.

/// 32 x 32: the unbreakable edge of a world.
constexpr SpriteId spr_bedrock{17};

// The rest of a world.
/// 352 x 256: the rock below the bedrock floor. Repeats sideways.
constexpr SpriteId spr_underground{18};
constexpr SpriteId spr_background_day{19};   ///< 1408 x 704: the ordinary sky.
constexpr SpriteId spr_background_night{20}; ///< 1408 x 704.
constexpr SpriteId spr_background_sun{21};   ///< 1408 x 704.
constexpr SpriteId spr_place{22};            ///< 32 x 32: the placer. Frames: cooling down, ready.
/// 48 x 56, origin (8, 8): a frame round a held item, drawn at the item's corner.
constexpr SpriteId spr_holding{23};
/// 16 x 12, 25 frames; frame 0 is the flag of nowhere in particular.
constexpr SpriteId spr_flags{24};

/// The avatar's body within its pictures, which are 160 x 128 and drawn at a quarter of that: 20
/// pixels wide and 30 high in the world, centred 20 right of the avatar's position.
constexpr Rect avatar_picture_box{40, 8, 120, 128};

constexpr SpriteId spr_player_stay_left{25};
constexpr SpriteId spr_player_stay_right{26};
/// 8 frames: two strides, best at about 0.35 frames a step.
constexpr SpriteId spr_player_move_left{27};
constexpr SpriteId spr_player_move_right{28};
constexpr SpriteId spr_player_jump_left{29};
constexpr SpriteId spr_player_jump_right{30};
constexpr SpriteId spr_player_fall_left{31};
constexpr SpriteId spr_player_fall_right{32};
constexpr SpriteId spr_player_expression_yes_left{33};
constexpr SpriteId spr_player_expression_yes_right{34};
constexpr SpriteId spr_player_expression_no_left{35};
constexpr SpriteId spr_player_expression_no_right{36};

// The HUD.
constexpr SpriteId spr_fist{37};      ///< 32 x 32.
constexpr SpriteId spr_wrench{38};    ///< 32 x 32.
constexpr SpriteId spr_left{39};      ///< 128 x 128.
constexpr SpriteId spr_right{40};     ///< 128 x 128.
constexpr SpriteId spr_down{41};      ///< 128 x 128.
constexpr SpriteId spr_up{42};        ///< 128 x 128.
constexpr SpriteId spr_chat_send{43}; ///< 64 x 64.
constexpr SpriteId spr_exit{44};      ///< 64 x 64.
constexpr SpriteId spr_zoom_in{45};   ///< 64 x 64.
constexpr SpriteId spr_zoom_out{46};  ///< 64 x 64.
constexpr SpriteId spr_gem{47};       ///< 64 x 64.
constexpr SpriteId spr_health{48};    ///< 64 x 64.
/// 192 x 64: the plate behind a counter, drawn at its icon's corner.
constexpr SpriteId spr_counter{49};
/// 640 x 144, with the page arrows; seven slots of 64 from (96, 32).
constexpr SpriteId spr_inventory{50};
/// 64 x 64: drawn over a slot's item, to part it from the next.
constexpr SpriteId spr_slot_frame{51};
/// 76 x 76, origin (6, 6): drawn over a slot, at the slot's corner.
constexpr SpriteId spr_slot_selected{52};
/// 480 x 160: a light ribbon for the title, then two lines.
constexpr SpriteId spr_notification{53};
constexpr SpriteId spr_chat{54}; ///< 900 x 168, translucent.

// The menus.
/// 1408 x 768. Too bright for small text without a panel.
constexpr SpriteId spr_menu_backdrop{55};
constexpr SpriteId spr_logo{56}; ///< 640 x 192.
/// 1074 x 120, origin (24, 20): the bar's trough from (1, 0), and a plate for the hint.
constexpr SpriteId spr_load_frame{57};
constexpr SpriteId spr_load_progress{58}; ///< 1024 x 32: the bar's fill, made to be stretched.
/// 384 x 304: holds text boxes at (64, 36) and (64, 116), buttons at y 204.
constexpr SpriteId spr_panel_login{59};
/// 480 x 224: a heading centred on (240, 48), a row of controls at y 116.
constexpr SpriteId spr_panel_worlds{60};
constexpr SpriteId spr_textbox{61};    ///< 256 x 64.
constexpr SpriteId spr_button{62};     ///< 112 x 64.
constexpr SpriteId spr_button_mod{63}; ///< 112 x 64. Frames: plain, switched on.
constexpr SpriteId spr_tab{64};        ///< 352 x 128. Frames: idle, current.
/// 640 x 120, origin (200, 0): three lines centred 120 right of the origin, from y 32.
constexpr SpriteId spr_news{65};
constexpr SpriteId spr_quest_board{66};  ///< 480 x 288.
constexpr SpriteId spr_reward_board{67}; ///< 480 x 288.
/// 224 x 128, with a socket for the item and a gem before the price.
constexpr SpriteId spr_store_tile{68};
/// 224 x 128: pictures above, room for a line centred on (112, 96).
constexpr SpriteId spr_advertisement{69};
constexpr SpriteId spr_link_social{70};    ///< 64 x 64.
constexpr SpriteId spr_link_community{71}; ///< 64 x 64.
/// 408 x 208: a heading centred on (204, 30), two rows of three buttons from (24, 48).
constexpr SpriteId spr_panel_moderator{72};
/// 1408 x 364: a market stall, whose back wall starts at y 80.
constexpr SpriteId spr_panel_store{73};

/// The blocks' sprites are numbered from the catalogue, one for each form of a block in its
/// order: the first seventeen 0-16, before `spr_bedrock`, and any further ones from here on.
constexpr SpriteId more_block_sprites{number_of(spr_panel_store) + 1};

/// Files every sprite and font above, and every block's, in the engine's tables.
void art_define(Engine& engine);

} // namespace tolvane
