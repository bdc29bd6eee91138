// The numbers of the service's protocol: every message of both directions, and the codes that
// both ends must agree on.
#pragma once

#include <cstdint>

namespace tolvane {

/// Names a logged-in player. As the target of a P2P message it may also name a group.
using PlayerId = std::int64_t;

} // namespace tolvane

namespace tolvane::wire {

/// What a client sends.
enum class ToService : std::uint8_t {
    connection_request = 1,
    login = 2,
    player_variable = 3,
    global_variable = 6,
    team_score = 7,
    sync_extended = 8,
    sync_destroy = 9,
    chat = 10,
    chat_mode = 11,
    player_ini_write = 12,
    game_ini_write = 14,
    player_ini_delete = 17,
    game_ini_delete = 18,
    resource_name = 20,
    p2p = 22,
    has_account = 23,
    sync_once = 26,
    sync_once_second = 27,
    sync_extended_second = 28,
    sync_full = 29,
    sync_full_second = 30,
    sprite_record = 31,
    admin_kick = 32,
    admin_ban = 33,
    admin_unban = 34,
    achievement_reach = 41,
    highscore_post = 43,
    highscore_guest = 45,
    registration = 52,
    statistic_set = 55,
    friend_request = 58,
    instance_variable = 61,
    instance_movement = 62,
    instance_handover = 63,
    game_version = 65,
    bdb_open = 75,
    bdb_open_locked = 76,
    bdb_close = 77,
    vs_end = 91,
    session_create = 92,
    session_join = 93,
    ping_answer = 100,
    name_definition_first = 133, ///< Plus the variable scope.
    name_definition_last = 138,
    player_definition = 140,
    sending_policy = 143,
    data_update_request = 144,
    movement_first = 190, ///< Plus the movement code.
    movement_last = 253,
    logout = 255,
};

/// What the service sends.
enum class ToClient : std::uint8_t {
    connection_accepted = 1,
    login_answer = 2,
    player_variable = 3,
    full_movement = 4,
    player_presence = 5,
    global_variable = 6,
    team_score = 7,
    sync_extended = 8,
    sync_destroy = 9,
    chat = 10,
    player_ini_value = 12,
    game_ini_value = 14,
    server_error = 16,
    player_ini_removed = 17,
    game_ini_removed = 18,
    vs_begin = 19,
    resource_request = 20,
    sound_command = 21,
    p2p = 22,
    has_account = 23,
    own_player_id = 24,
    sync_window = 25,
    sync_once = 26,
    sync_once_second = 27,
    sync_extended_second = 28,
    sync_full = 29,
    sync_full_second = 30,
    limits = 35,
    achievement = 40,
    achievement_reached = 41,
    highscore_list = 42,
    highscore_entry = 43,
    highscore_clear = 44,
    highscore_guest_result = 45,
    friend_record = 46,
    friend_online = 47,
    friend_offline = 48,
    own_admin_rights = 49,
    own_guest = 50,
    admin_rights = 51,
    registration_answer = 52,
    master_player = 53,
    statistic = 54,
    statistic_value = 55,
    service_time = 56,
    friend_request_result = 58,
    ignored_60 = 60,
    instance_variable = 61,
    instance_movement = 62,
    instance_owner = 63,
    update_available = 65,
    no_update = 66,
    bdb_contents = 75,
    bdb_lock = 76,
    room_go_to = 80,
    room_next = 81,
    room_previous = 82,
    room_restart = 83,
    sound_stop = 84,
    sound_stop_all = 85,
    vs_time = 90,
    vs_end = 91,
    current_session = 92,
    session_list = 94,
    udp_offer = 97, ///< The client has no use for it.
    ignored_98 = 98,
    ping = 100,
    ping_high = 101,
    own_name = 131,
    location = 132,
    name_definition_first = 133, ///< Plus the variable scope.
    name_definition_last = 138,
    player_definition = 140,
    data_update_result = 144,
    auth_token = 145,
    movement_first = 190, ///< Plus the movement code.
    movement_last = 253,
    fatal = 254,
    kick = 255,
};

/// The id `steps` after `first`, for the messages that come as a numbered family.
template <class Id>
constexpr Id id_after(Id first, int steps) {
    return static_cast<Id>(static_cast<int>(first) + steps);
}

/// The first byte of a login request.
enum class LoginKind : std::uint8_t { guest = 0, password = 1, token = 2 };

/// The first byte of a login answer.
enum class LoginStatus : std::uint8_t { refused = 0, accepted = 1, save_code = 2 };

/// Why a login failed.
enum class LoginError : std::uint8_t {
    none = 0,
    password_required = 1,
    no_such_account = 2,
    wrong_password = 3,
    server_full = 4,
    name_in_use = 5,
    already_logged_in = 6,
    banned_from_game = 7,
    banned_from_service = 8,
    invalid_name = 11,
    name_in_highscores = 12,
    could_not_connect = 13,
    disconnected = 24, ///< Never travels: the client finds this out by itself.
};

/// The answer to a registration.
enum class RegisterStatus : std::uint8_t {
    registered = 1,
    passwords_differ = 2,
    invalid_email = 3,
    name_taken = 4,
    email_taken = 5,
    name_too_short = 6,
    password_too_short = 7,
    invalid_name = 8,
    too_many_accounts = 9,
};

} // namespace tolvane::wire
