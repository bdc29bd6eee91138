// The numbers of the game's objects, rooms and callback scripts. Those of the server object, the
// avatars and the blocks are known to the service and to other players, and must not change.
#pragma once

#include "engine/resources.h"

namespace tolvane {

/// Object numbers from `first` to `last`, both included.
struct IdRange {
    int first;
    int last;

    constexpr bool contains(ObjectId id) const {
        return number_of(id) >= first && number_of(id) <= last;
    }
};

// Object numbers by range; a new object takes a free number in the range of its kind:
//   2-4 present for the whole run; 5-19 the world room's own (11-19 free); 20-21 the wall and block
//   kinds; 22-39 and 100-199 blocks (39 free); 40-49 the loading and login screens; 50-69 the menu
//   screens; 70-89 the store (tiles 70-80, 86-89 free); 90-99 the moderators' buttons.
inline constexpr IdRange first_block_objects{22, 39};
inline constexpr IdRange more_block_objects{100, 199};
inline constexpr IdRange store_objects{70, 89};

/// Whether that number may stand for a block: its number then travels to other players.
constexpr bool is_block_object(ObjectId id) {
    return first_block_objects.contains(id) || more_block_objects.contains(id);
}

inline constexpr RoomId rm_start{0};
inline constexpr RoomId rm_login{1};
inline constexpr RoomId rm_worlds{2};
inline constexpr RoomId rm_world{3};
inline constexpr RoomId rm_store{4};
inline constexpr RoomId rm_quests{5};
inline constexpr RoomId rm_loading{6};

inline constexpr ScriptId scr_p2p_receive{6};
inline constexpr ScriptId scr_callback_login{7};
inline constexpr ScriptId scr_callback_register{8};
inline constexpr ScriptId scr_session_changed{9};
inline constexpr ScriptId scr_connection_lost{22};

// Present for the whole run.
inline constexpr ObjectId obj_chat{2};
inline constexpr ObjectId obj_advertisements{3};
inline constexpr ObjectId obj_server{4};

// The world. Blocks are defined from the item catalogue.
inline constexpr ObjectId obj_player{5};
inline constexpr ObjectId obj_other_player{6};
inline constexpr ObjectId obj_gui{7};
inline constexpr ObjectId obj_place{8};
inline constexpr ObjectId obj_save{9};
inline constexpr ObjectId obj_background{10};
inline constexpr ObjectId obj_wall{20};
inline constexpr ObjectId obj_block{21};
inline constexpr ObjectId obj_block_1{22};
inline constexpr ObjectId obj_block_2{23};
inline constexpr ObjectId obj_block_3{24};
inline constexpr ObjectId obj_block_4{25};
inline constexpr ObjectId obj_block_5{26};
inline constexpr ObjectId obj_block_6{27};
inline constexpr ObjectId obj_block_7{28};
inline constexpr ObjectId obj_block_8_c{29};
inline constexpr ObjectId obj_block_8_o{30};
inline constexpr ObjectId obj_block_9{31};
inline constexpr ObjectId obj_block_q{32};
inline constexpr ObjectId obj_block_w{33};
inline constexpr ObjectId obj_block_e{34};
inline constexpr ObjectId obj_block_r{35};
inline constexpr ObjectId obj_block_t{36};
inline constexpr ObjectId obj_block_y{37};
inline constexpr ObjectId obj_block_u{38};

// The loading and login screens.
inline constexpr ObjectId obj_loading{40};
inline constexpr ObjectId obj_logo{41};
inline constexpr ObjectId obj_textbox_username{42};
inline constexpr ObjectId obj_textbox_password{43};
inline constexpr ObjectId obj_button_login{44};
inline constexpr ObjectId obj_button_register{45};
inline constexpr ObjectId obj_panel_login{46};

// The menu screens.
inline constexpr ObjectId obj_button_menu_world{50};
inline constexpr ObjectId obj_button_menu_store{51};
inline constexpr ObjectId obj_button_menu_qr{52};
inline constexpr ObjectId obj_button_menu_logout{53};
inline constexpr ObjectId obj_title_menu_world{54};
inline constexpr ObjectId obj_textbox_world_name{55};
inline constexpr ObjectId obj_button_world_enter{56};
inline constexpr ObjectId obj_button_menu_news{57};
inline constexpr ObjectId obj_instagram{58};
inline constexpr ObjectId obj_discord{59};
inline constexpr ObjectId obj_quest_board{60};
inline constexpr ObjectId obj_rewards{61};
inline constexpr ObjectId obj_logo_small{62};
inline constexpr ObjectId obj_panel_worlds{63};

// The store.
inline constexpr ObjectId obj_store_dirt_block{70};
inline constexpr ObjectId obj_store_lock{71};
inline constexpr ObjectId obj_store_granite_block{72};
inline constexpr ObjectId obj_store_wood_block{73};
inline constexpr ObjectId obj_store_doors{74};
inline constexpr ObjectId obj_store_signs{75};
inline constexpr ObjectId obj_store_spikes{76};
inline constexpr ObjectId obj_store_gold_block{77};
inline constexpr ObjectId obj_store_sand_block{78};
inline constexpr ObjectId obj_store_column{79};
inline constexpr ObjectId obj_store_ice{80};
inline constexpr ObjectId obj_advertisements_interstitial{81};
inline constexpr ObjectId obj_advertisements_banner{82};
inline constexpr ObjectId obj_advertisements_banner_disable{83};
inline constexpr ObjectId obj_gem_balance{84};
inline constexpr ObjectId obj_panel_store{85};

// The moderators' buttons.
inline constexpr ObjectId obj_button_mod_username{90};
inline constexpr ObjectId obj_button_mod_undercover{91};
inline constexpr ObjectId obj_button_mod_flag{92};
inline constexpr ObjectId obj_button_mod_restart{93};
inline constexpr ObjectId obj_button_mod_message{94};
inline constexpr ObjectId obj_button_mod_invisible{95};
inline constexpr ObjectId obj_panel_moderator{96};

} // namespace tolvane
